#pragma once
// Runs a piece of code with standard output sent to a temporary file; returns what it wrote.
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace kelvra::test {

template <class F>
std::string capture_stdout(F&& body) {
    std::FILE* file = std::tmpfile();
    if (!file) throw std::runtime_error("no temporary file");
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    ::dup2(::fileno(file), STDOUT_FILENO);
    try {
        body();
    } catch (...) {
        std::fflush(stdout);
        ::dup2(saved, STDOUT_FILENO);
        ::close(saved);
        std::fclose(file);
        throw;
    }
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    std::string text;
    std::rewind(file);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    std::fclose(file);
    return text;
}

}  // namespace kelvra::test
