// libcurl is loaded when the FTP client first needs it, not with the program: the library and
// the TLS, Kerberos and LDAP libraries it links would otherwise all load before start-up runs.
// The libcurl functions the client calls are defined here under their own names and forward to
// the library; when it cannot be loaded they fail as libcurl does when it cannot start.
#define CURL_DISABLE_TYPECHECK
#include <cstdarg>
#include <curl/curl.h>
#include <dlfcn.h>

namespace {

struct Curl {
    CURLcode (*globalInit)(long) = nullptr;
    CURL* (*easyInit)() = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
    void (*easyReset)(CURL*) = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyPerform)(CURL*) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    const char* (*easyStrerror)(CURLcode) = nullptr;
    bool loaded = false;
};

template <class F> void find(void* library, const char* name, F& f) {
    f = reinterpret_cast<F>(dlsym(library, name));
}

const Curl& curl() {
    static const Curl c = [] {
        Curl c;
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return c;
        find(library, "curl_global_init", c.globalInit);
        find(library, "curl_easy_init", c.easyInit);
        find(library, "curl_easy_cleanup", c.easyCleanup);
        find(library, "curl_easy_reset", c.easyReset);
        find(library, "curl_easy_setopt", c.easySetopt);
        find(library, "curl_easy_perform", c.easyPerform);
        find(library, "curl_easy_getinfo", c.easyGetinfo);
        find(library, "curl_easy_strerror", c.easyStrerror);
        c.loaded = c.globalInit && c.easyInit && c.easyCleanup && c.easyReset && c.easySetopt &&
                   c.easyPerform && c.easyGetinfo && c.easyStrerror;
        return c;
    }();
    return c;
}

} // namespace

extern "C" {

CURLcode curl_global_init(long flags) {
    return curl().loaded ? curl().globalInit(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init() {
    return curl().loaded ? curl().easyInit() : nullptr;
}

void curl_easy_cleanup(CURL* handle) {
    if (curl().loaded)
        curl().easyCleanup(handle);
}

void curl_easy_reset(CURL* handle) {
    if (curl().loaded)
        curl().easyReset(handle);
}

// The option's number tells the kind of its one argument: a long, a curl_off_t, or a pointer.
CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...) {
    if (!curl().loaded)
        return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, option);
    CURLcode result;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        result = curl().easySetopt(handle, option, va_arg(args, long));
    else if (option >= CURLOPTTYPE_OFF_T && option < CURLOPTTYPE_BLOB)
        result = curl().easySetopt(handle, option, va_arg(args, curl_off_t));
    else
        result = curl().easySetopt(handle, option, va_arg(args, void*));
    va_end(args);
    return result;
}

CURLcode curl_easy_perform(CURL* handle) {
    return curl().loaded ? curl().easyPerform(handle) : CURLE_FAILED_INIT;
}

// Every piece of information is given back through a pointer.
CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...) {
    if (!curl().loaded)
        return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, info);
    void* target = va_arg(args, void*);
    va_end(args);
    return curl().easyGetinfo(handle, info, target);
}

const char* curl_easy_strerror(CURLcode code) {
    return curl().loaded ? curl().easyStrerror(code) : "libcurl (libcurl.so.4) cannot be loaded";
}

} // extern "C"
