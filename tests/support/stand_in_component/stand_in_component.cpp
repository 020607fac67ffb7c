// A scripted stand-in for the companion libraries.
//
// VELMORA_STANDIN_SCRIPT holds entries "code=answer", "code=answer:text",
// "code=answer|text" or "code=answer|text:text", separated by ";"; "*"
// matches any code. A call answers the entry of its code (else "*", else 0).
// With ":text", the text is copied (NUL-terminated, at most 1023 bytes) into
// the buffer passed as the call's second pointer argument when there is one;
// with "|text", into the buffer of its first argument (Torex only). Every
// call appends "name code a b" to the file named by VELMORA_STANDIN_LOG.
// For the codes listed in VELMORA_STANDIN_TEXT_CODES ("1,2,26"), whose
// arguments are texts, the line also gets a tab and "a=TEXT" and a tab and
// "b=TEXT" for each argument that is not 0, as the call found them.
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
    std::string firstText;
    bool hasFirstText = false;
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
                const size_t bar = rest.find('|');
                const bool firstText = bar != std::string::npos && bar < colon;
                answer.value = std::atoi(rest.substr(0, firstText ? bar : colon).c_str());
                answer.hasText = colon != std::string::npos;
                answer.text = answer.hasText ? rest.substr(colon + 1) : std::string();
                answer.hasFirstText = firstText;
                answer.firstText = firstText
                    ? rest.substr(bar + 1, colon == std::string::npos ? std::string::npos : colon - bar - 1)
                    : std::string();
                found = found || matches;
                if (matches)
                    return answer;
            }
        }
        start = end + 1;
    }
    return answer;
}

bool argumentsAreTexts(int code)
{
    const char *codes = std::getenv("VELMORA_STANDIN_TEXT_CODES");
    if (!codes)
        return false;
    const std::string list = std::string(",") + codes + ",";
    return list.find("," + std::to_string(code) + ",") != std::string::npos;
}

void logCall(const char *name, int code, intptr_t a, intptr_t b)
{
    const char *path = std::getenv("VELMORA_STANDIN_LOG");
    if (!path)
        return;
    if (FILE *log = std::fopen(path, "a")) {
        std::fprintf(log, "%s %d %ld %ld", name, code, long(a), long(b));
        if (argumentsAreTexts(code)) {
            if (a)
                std::fprintf(log, "\ta=%s", reinterpret_cast<const char *>(a));
            if (b)
                std::fprintf(log, "\tb=%s", reinterpret_cast<const char *>(b));
        }
        std::fprintf(log, "\n");
        std::fclose(log);
    }
}

void copyText(const std::string &text, void *buffer)
{
    std::strncpy(static_cast<char *>(buffer), text.c_str(), 1023);
    static_cast<char *>(buffer)[1023] = '\0';
}

int answer(const char *name, int code, intptr_t a, intptr_t b, void *buffer, void *firstBuffer = nullptr)
{
    logCall(name, code, a, b);
    const Answer result = answerFor(code);
    if (result.hasText && buffer)
        copyText(result.text, buffer);
    if (result.hasFirstText && firstBuffer)
        copyText(result.firstText, firstBuffer);
    return result.value;
}

} // namespace

#ifdef STAND_IN_TOREX
extern "C" int ParseCommand(int code, intptr_t first, intptr_t second)
{
    return answer("ParseCommand", code, first, second, reinterpret_cast<void *>(second),
        reinterpret_cast<void *>(first));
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
