#pragma once
// A small JSON writer for the commands' --json output: compact, valid UTF-8
// whatever bytes the texts hold, numbers in their shortest exact form, keys in the
// order written. Kept rather than a library's: QJsonObject sorts its keys and
// writes -0 as 0; nlohmann-json writes 20 as 20.0 and 1e-04 as 0.0001. Either
// would change every report that callers already read.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TJsonWriter {
  public:
    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }

    void Key(std::string_view name) {
        Separate();
        AppendString(name);
        FOut += ':';
        FAfterKey = true;
    }

    void String(std::string_view text) {
        Separate();
        AppendString(text);
    }

    // Shortest text that reads back as the same double; null for NaN and infinities.
    void Number(double value) {
        Separate();
        if (!std::isfinite(value)) {
            FOut += "null";
            return;
        }
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, value);
        FOut.append(buf, r.ptr);
    }

    void Integer(std::int64_t value) {
        Separate();
        FOut += std::to_string(value);
    }

    void Bool(bool value) {
        Separate();
        FOut += value ? "true" : "false";
    }

    const std::string& Text() const { return FOut; }

  private:
    void Open(char c) {
        Separate();
        FOut += c;
        FFirst.push_back(true);
    }

    void Close(char c) {
        FOut += c;
        FFirst.pop_back();
    }

    void Separate() {
        if (FAfterKey) {
            FAfterKey = false;
            return;
        }
        if (!FFirst.empty()) {
            if (!FFirst.back()) FOut += ',';
            FFirst.back() = false;
        }
    }

    // Escapes what JSON requires; a byte that is not part of valid UTF-8
    // becomes U+FFFD so the output always parses.
    void AppendString(std::string_view s) {
        FOut += '"';
        std::size_t i = 0;
        while (i < s.size()) {
            const auto c = static_cast<unsigned char>(s[i]);
            if (c < 0x80) {
                switch (c) {
                case '"':
                    FOut += "\\\"";
                    break;
                case '\\':
                    FOut += "\\\\";
                    break;
                case '\n':
                    FOut += "\\n";
                    break;
                case '\r':
                    FOut += "\\r";
                    break;
                case '\t':
                    FOut += "\\t";
                    break;
                default:
                    if (c < 0x20) {
                        static const char hex[] = "0123456789abcdef";
                        FOut += "\\u00";
                        FOut += hex[c >> 4];
                        FOut += hex[c & 15];
                    } else {
                        FOut += static_cast<char>(c);
                    }
                }
                ++i;
                continue;
            }
            const std::size_t n = Utf8Length(s, i);
            if (n == 0) {
                FOut += "\xEF\xBF\xBD";
                ++i;
            } else {
                FOut.append(s.substr(i, n));
                i += n;
            }
        }
        FOut += '"';
    }

    // Length of the well-formed UTF-8 sequence at s[i], or 0.
    static std::size_t Utf8Length(std::string_view s, std::size_t i) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n;
        char32_t cp;
        if (c >= 0xC2 && c <= 0xDF) {
            n = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 4;
            cp = c & 0x07;
        } else {
            return 0;
        }
        if (i + n > s.size()) return 0;
        for (std::size_t k = 1; k < n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return 0;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Overlong forms, surrogates and values beyond U+10FFFF are not text.
        if ((n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return 0;
        return n;
    }

    std::string FOut;
    std::vector<bool> FFirst;
    bool FAfterKey = false;
};
