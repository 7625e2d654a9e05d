#include "client/curl_library.hpp"

#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <dlfcn.h>

#include <cstdarg>
#include <mutex>
#include <stdexcept>
#include <string>

namespace kelvra {
namespace {

constexpr const char* kCurlSoname = "libcurl.so.4";

struct LoadedCurl {
    void* handle = nullptr;
    std::string failure;
};

const LoadedCurl& loaded_curl() {
    static const LoadedCurl loaded = [] {
        LoadedCurl result;
        // Local: the library's symbols must not stand in for the forwarders below. Lazy: the
        // functions of its dependencies that a run never calls are never looked up.
        result.handle = dlopen(kCurlSoname, RTLD_LAZY | RTLD_LOCAL);
        if (result.handle == nullptr) {
            const char* why = dlerror();
            result.failure = std::string("the HTTP client starts: the HTTP library ") + kCurlSoname +
                             " could not be loaded" + (why != nullptr ? std::string(" (") + why + ")" : std::string());
        }
        return result;
    }();
    return loaded;
}

// The library's function of that name, looked up once; nullptr when it cannot be had.
template <class Fn>
Fn curl_function(const char* name) {
    const LoadedCurl& curl = loaded_curl();
    if (curl.handle == nullptr) return nullptr;
    return reinterpret_cast<Fn>(dlsym(curl.handle, name));
}

#define KELVRA_CURL_FN(var, name, type) static const auto var = curl_function<type>(name)

}  // namespace

void load_http_library() {
    const LoadedCurl& curl = loaded_curl();
    if (curl.handle == nullptr) throw std::runtime_error(curl.failure);
    if (dlsym(curl.handle, "curl_multi_poll") == nullptr)
        throw std::runtime_error(std::string("the HTTP client starts: the HTTP library ") + kCurlSoname +
                                 " is too old (it lacks curl_multi_poll)");
}

void* http_library_symbol(const char* name) {
    const LoadedCurl& curl = loaded_curl();
    return curl.handle == nullptr ? nullptr : dlsym(curl.handle, name);
}

}  // namespace kelvra

// Forwarders with the library's own names and signatures. A call made before the library
// could be loaded fails the way the library reports failures (an error code or nullptr);
// load_http_library is what turns a missing library into a message.
extern "C" {

using kelvra::curl_function;

CURLcode curl_global_init(long flags) {
    KELVRA_CURL_FN(fn, "curl_global_init", CURLcode (*)(long));
    return fn != nullptr ? fn(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init() {
    KELVRA_CURL_FN(fn, "curl_easy_init", CURL* (*)());
    return fn != nullptr ? fn() : nullptr;
}

void curl_easy_cleanup(CURL* curl) {
    KELVRA_CURL_FN(fn, "curl_easy_cleanup", void (*)(CURL*));
    if (fn != nullptr) fn(curl);
}

// The signatures are curl's own, an enum before the "...": its values fit an int, so it is
// not promoted and va_start is sound, whatever clang's -Wvarargs says.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wvarargs"
#endif

// The one argument after the option is a long, a pointer (data or function) or a
// curl_off_t, as the option's number range says.
CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...) {
    KELVRA_CURL_FN(fn, "curl_easy_setopt", CURLcode (*)(CURL*, CURLoption, ...));
    if (fn == nullptr) return CURLE_FAILED_INIT;
    std::va_list args;
    va_start(args, option);
    CURLcode result;
    if (option < CURLOPTTYPE_OBJECTPOINT) {
        result = fn(curl, option, va_arg(args, long));
    } else if (option >= CURLOPTTYPE_OFF_T && option < CURLOPTTYPE_BLOB) {
        result = fn(curl, option, va_arg(args, curl_off_t));
    } else {
        result = fn(curl, option, va_arg(args, void*));
    }
    va_end(args);
    return result;
}

CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...) {
    KELVRA_CURL_FN(fn, "curl_easy_getinfo", CURLcode (*)(CURL*, CURLINFO, ...));
    if (fn == nullptr) return CURLE_FAILED_INIT;
    std::va_list args;
    va_start(args, info);
    const CURLcode result = fn(curl, info, va_arg(args, void*));
    va_end(args);
    return result;
}

#if defined(__clang__)
#pragma clang diagnostic pop
#endif

CURLcode curl_easy_pause(CURL* curl, int bitmask) {
    KELVRA_CURL_FN(fn, "curl_easy_pause", CURLcode (*)(CURL*, int));
    return fn != nullptr ? fn(curl, bitmask) : CURLE_FAILED_INIT;
}

const char* curl_easy_strerror(CURLcode code) {
    KELVRA_CURL_FN(fn, "curl_easy_strerror", const char* (*)(CURLcode));
    return fn != nullptr ? fn(code) : "the HTTP library is not loaded";
}

CURLM* curl_multi_init() {
    KELVRA_CURL_FN(fn, "curl_multi_init", CURLM* (*)());
    return fn != nullptr ? fn() : nullptr;
}

CURLMcode curl_multi_cleanup(CURLM* multi) {
    KELVRA_CURL_FN(fn, "curl_multi_cleanup", CURLMcode (*)(CURLM*));
    return fn != nullptr ? fn(multi) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* curl) {
    KELVRA_CURL_FN(fn, "curl_multi_add_handle", CURLMcode (*)(CURLM*, CURL*));
    return fn != nullptr ? fn(multi, curl) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* curl) {
    KELVRA_CURL_FN(fn, "curl_multi_remove_handle", CURLMcode (*)(CURLM*, CURL*));
    return fn != nullptr ? fn(multi, curl) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_perform(CURLM* multi, int* running) {
    KELVRA_CURL_FN(fn, "curl_multi_perform", CURLMcode (*)(CURLM*, int*));
    return fn != nullptr ? fn(multi, running) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_poll(CURLM* multi, curl_waitfd extra[], unsigned int extra_count, int timeout_ms, int* numfds) {
    KELVRA_CURL_FN(fn, "curl_multi_poll", CURLMcode (*)(CURLM*, curl_waitfd*, unsigned int, int, int*));
    return fn != nullptr ? fn(multi, extra, extra_count, timeout_ms, numfds) : CURLM_INTERNAL_ERROR;
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* queued) {
    KELVRA_CURL_FN(fn, "curl_multi_info_read", CURLMsg* (*)(CURLM*, int*));
    return fn != nullptr ? fn(multi, queued) : nullptr;
}

const char* curl_multi_strerror(CURLMcode code) {
    KELVRA_CURL_FN(fn, "curl_multi_strerror", const char* (*)(CURLMcode));
    return fn != nullptr ? fn(code) : "the HTTP library is not loaded";
}

CURLSH* curl_share_init() {
    KELVRA_CURL_FN(fn, "curl_share_init", CURLSH* (*)());
    return fn != nullptr ? fn() : nullptr;
}

CURLSHcode curl_share_cleanup(CURLSH* share) {
    KELVRA_CURL_FN(fn, "curl_share_cleanup", CURLSHcode (*)(CURLSH*));
    return fn != nullptr ? fn(share) : CURLSHE_NOT_BUILT_IN;
}

// As with the easy options: a long below the object-pointer range, else a pointer. The
// enum before the "..." is curl's, as above.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wvarargs"
#endif
CURLSHcode curl_share_setopt(CURLSH* share, CURLSHoption option, ...) {
    KELVRA_CURL_FN(fn, "curl_share_setopt", CURLSHcode (*)(CURLSH*, CURLSHoption, ...));
    if (fn == nullptr) return CURLSHE_NOT_BUILT_IN;
    std::va_list args;
    va_start(args, option);
    CURLSHcode result;
    if (option == CURLSHOPT_SHARE || option == CURLSHOPT_UNSHARE)
        result = fn(share, option, va_arg(args, long));
    else
        result = fn(share, option, va_arg(args, void*));
    va_end(args);
    return result;
}
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

curl_slist* curl_slist_append(curl_slist* list, const char* text) {
    KELVRA_CURL_FN(fn, "curl_slist_append", curl_slist* (*)(curl_slist*, const char*));
    return fn != nullptr ? fn(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
    KELVRA_CURL_FN(fn, "curl_slist_free_all", void (*)(curl_slist*));
    if (fn != nullptr) fn(list);
}

void curl_free(void* p) {
    KELVRA_CURL_FN(fn, "curl_free", void (*)(void*));
    if (fn != nullptr) fn(p);
}

CURLU* curl_url() {
    KELVRA_CURL_FN(fn, "curl_url", CURLU* (*)());
    return fn != nullptr ? fn() : nullptr;
}

void curl_url_cleanup(CURLU* url) {
    KELVRA_CURL_FN(fn, "curl_url_cleanup", void (*)(CURLU*));
    if (fn != nullptr) fn(url);
}

CURLUcode curl_url_set(CURLU* url, CURLUPart part, const char* content, unsigned int flags) {
    KELVRA_CURL_FN(fn, "curl_url_set", CURLUcode (*)(CURLU*, CURLUPart, const char*, unsigned int));
    return fn != nullptr ? fn(url, part, content, flags) : CURLUE_OUT_OF_MEMORY;
}

CURLUcode curl_url_get(CURLU* url, CURLUPart part, char** content, unsigned int flags) {
    KELVRA_CURL_FN(fn, "curl_url_get", CURLUcode (*)(CURLU*, CURLUPart, char**, unsigned int));
    return fn != nullptr ? fn(url, part, content, flags) : CURLUE_OUT_OF_MEMORY;
}

}  // extern "C"
