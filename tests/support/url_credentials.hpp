#pragma once
// Credentials written into a hub URL, each password holding a character that ends the
// usual reading of the user information early. No piece of them may show anywhere.
#include <array>
#include <string>
#include <string_view>

namespace kelvra::test {

inline constexpr std::array<std::string_view, 9> kUrlPasswords = {
    "Pw1@Pw2", "Pw1%40Pw2", "Pw1/Pw2", "Pw1#Pw2", "Pw1?Pw2", "Pw1@Pw2/Pw3",
    // An "@" before a "#" or "?": the URL parser finds a host in the password, the rest after it.
    "Pw1@Pw2#Pw3", "Pw1@Pw2?Pw3", "Pw1@Pw2/Pw3#Pw4?Pw5"};

// `url` ("http://host...") with "bob:{password}@" written after its "://".
inline std::string with_credentials(std::string_view url, std::string_view password) {
    const auto authority = url.find("://") + 3;
    return std::string(url.substr(0, authority)) + "bob:" + std::string(password) + "@" +
           std::string(url.substr(authority));
}

// `url` as it must be shown: "***@" where the credentials were.
inline std::string shown_with_mark(std::string_view url) {
    const auto authority = url.find("://") + 3;
    return std::string(url.substr(0, authority)) + "***@" + std::string(url.substr(authority));
}

inline bool shows_credentials(std::string_view text) {
    for (std::string_view piece : {"bob", "Pw1", "Pw2", "Pw3", "Pw4", "Pw5"})
        if (text.find(piece) != std::string_view::npos) return true;
    return false;
}

}  // namespace kelvra::test
