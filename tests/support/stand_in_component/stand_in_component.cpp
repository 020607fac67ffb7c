// A scripted stand-in for the companion libraries.
//
// VELMORA_STANDIN_SCRIPT holds entries "code=answer" or "code=answer:text",
// separated by ";"; "*" matches any code. A call answers the entry of its code
// (else "*", else 0). With ":text", the text is copied (NUL-terminated, at
// most 1023 bytes) into the buffer passed as the call's second pointer
// argument when there is one. Every call appends "name code a b" to the file
// named by VELMORA_STANDIN_LOG.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Answer {
    int value = 0;
    std::string text;
    bool hasText = false;
};

Answer answerFor(int code)
{
    Answer answer;
    const char *script = std::getenv("VELMORA_STANDIN_SCRIPT");
    if (!script)
        return answer;
    std::string entries = script;
    bool found = false;
    size_t start = 0;
    while (start <= entries.size()) {
        size_t end = entries.find(';', start);
        if (end == std::string::npos)
            end = entries.size();
        const std::string entry = entries.substr(start, end - start);
        const size_t equals = entry.find('=');
        if (equals != std::string::npos) {
            const std::string key = entry.substr(0, equals);
            const bool matches = key == std::to_string(code);
            if (matches || (key == "*" && !found)) {
                std::string rest = entry.substr(equals + 1);
                const size_t colon = rest.find(':');
                answer.value = std::atoi(rest.substr(0, colon).c_str());
                answer.hasText = colon != std::string::npos;
                answer.text = answer.hasText ? rest.substr(colon + 1) : std::string();
                found = found || matches;
                if (matches)
                    return answer;
            }
        }
        start = end + 1;
    }
    return answer;
}

void logCall(const char *name, int code, intptr_t a, intptr_t b)
{
    const char *path = std::getenv("VELMORA_STANDIN_LOG");
    if (!path)
        return;
    if (FILE *log = std::fopen(path, "a")) {
        std::fprintf(log, "%s %d %ld %ld\n", name, code, long(a), long(b));
        std::fclose(log);
    }
}

int answer(const char *name, int code, intptr_t a, intptr_t b, void *buffer)
{
    logCall(name, code, a, b);
    const Answer result = answerFor(code);
    if (result.hasText && buffer) {
        std::strncpy(static_cast<char *>(buffer), result.text.c_str(), 1023);
        static_cast<char *>(buffer)[1023] = '\0';
    }
    return result.value;
}

} // namespace

#ifdef STAND_IN_TOREX
extern "C" int ParseCommand(int code, intptr_t first, intptr_t second)
{
    return answer("ParseCommand", code, first, second, reinterpret_cast<void *>(second));
}
#endif

#ifdef STAND_IN_ALMANOR
namespace {
int g_handle = 0;
}
extern "C" void *CreateAm(const void *rect, void *parent, int flags)
{
    logCall("CreateAm", flags, reinterpret_cast<intptr_t>(rect), reinterpret_cast<intptr_t>(parent));
    return &g_handle;
}
extern "C" int ParseCommand(void *handle, int code, intptr_t argument, void *object)
{
    if (handle != &g_handle)
        return -99;
    return answer("ParseCommand", code, argument, reinterpret_cast<intptr_t>(object), object);
}
extern "C" int ShowListDialog(void *handle, intptr_t argument)
{
    // Scripted as code 1000.
    return handle == &g_handle ? answer("ShowListDialog", 1000, argument, 0, nullptr) : -99;
}
#endif
