// A small JSON reader for the sound tools: enough of JSON to read data/sounds.json
// (objects, arrays, strings with escapes, numbers, true/false/null). Throws std::runtime_error
// with the byte offset on malformed input.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace jsonlite {

// Turns JSON text into a tree of Value nodes by recursive descent. Parse reads one value and
// ParseValue picks the form from its first character, calling itself for the members of objects
// and arrays. All steps share one cursor into the text, which moves only forwards, and a failure
// leaves by exception, so no partial tree is returned. In a Value, kind tells which of the other
// members holds the content; the rest keep their defaults.
struct Value {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0.0;
    std::string string;
    std::vector<Value> array;
    std::vector<std::pair<std::string, Value>> object;  // keeps authored key order

    // Member lookup; nullptr when this is not an object or the key is absent.
    const Value* Find(const std::string& key) const {
        if (kind != Kind::Object) return nullptr;
        // A linear search in authored order, so the first of two equal keys wins: {"a":1,"a":2}
        // yields 1. The pointer refers into this Value and lasts only while the object list is
        // unchanged.
        for (const auto& [k, v] : object)
            if (k == key) return &v;
        return nullptr;
    }
};

// Good for one document: the cursor is never reset, so a second Parse would start where the first
// ended.
class Parser {
public:
    explicit Parser(const std::string& text) : s_(text) {}

    Value Parse() {
        Value v = ParseValue();
        SkipSpace();
        // Only whitespace may follow the value; "1 2" fails here at byte 2.
        if (pos_ != s_.size()) Fail("trailing characters");
        return v;
    }

private:
    // Reports where the cursor stands, which can be just past the culprit: the unknown escape in
    // "\q" is reported at byte 3, counting the opening quote as byte 0.
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error("JSON error at byte " + std::to_string(pos_) + ": " + what);
    }
    void SkipSpace() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\n' || s_[pos_] == '\r' || s_[pos_] == '\t'))
            ++pos_;
    }
    // Skips whitespace even when the character does not match, so it belongs between tokens and
    // not inside strings.
    bool Eat(char c) {
        SkipSpace();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    void Expect(char c) {
        if (!Eat(c)) Fail(std::string("expected '") + c + "'");
    }
    // Expects the cursor on the word already. Text that is too short simply does not match. Only
    // the prefix is compared, so "truex" matches and the x is left for the caller to reject.
    bool Word(const char* w) {
        std::string_view sv(w);
        if (s_.compare(pos_, sv.size(), sv) == 0) {
            pos_ += sv.size();
            return true;
        }
        return false;
    }

    // Leaves the cursor directly behind the value; whitespace after it is left to the next step.
    Value ParseValue() {
        SkipSpace();
        if (pos_ >= s_.size()) Fail("unexpected end");
        Value v;
        char c = s_[pos_];
        if (c == '{') {
            ++pos_;
            v.kind = Value::Kind::Object;
            // Empty containers are settled before the loop, because the loop demands a member
            // after the opening bracket and after each comma. That is why a trailing comma, as in
            // {"a":1,}, is an error.
            if (Eat('}')) return v;
            do {
                // ParseString does not skip whitespace itself.
                SkipSpace();
                std::string key = ParseString();
                Expect(':');
                v.object.emplace_back(std::move(key), ParseValue());
            } while (Eat(','));
            Expect('}');
        } else if (c == '[') {
            ++pos_;
            v.kind = Value::Kind::Array;
            if (Eat(']')) return v;
            do {
                v.array.push_back(ParseValue());
            } while (Eat(','));
            Expect(']');
        } else if (c == '"') {
            v.kind = Value::Kind::String;
            v.string = ParseString();
        } else if (Word("true")) {
            v.kind = Value::Kind::Bool;
            v.boolean = true;
        } else if (Word("false")) {
            v.kind = Value::Kind::Bool;
        } else if (Word("null")) {
            v.kind = Value::Kind::Null;
        } else {
            const char* begin = s_.c_str() + pos_;
            char* end = nullptr;
            // strtod finds the end of the number itself: "-1.5e2," gives -150 and moves the cursor
            // by 6. It uses the decimal point of the current C locale, so that must be a dot. If
            // it consumes nothing, no value starts here.
            v.number = std::strtod(begin, &end);
            if (end == begin) Fail("unexpected character");
            pos_ += static_cast<std::size_t>(end - begin);
            v.kind = Value::Kind::Number;
        }
        return v;
    }

    // The lead byte carries the sequence length and the top bits, and each further byte carries
    // six bits: U+00E9 becomes C3 A9 and U+20AC becomes E2 82 AC.
    static void AppendUtf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    unsigned Hex4() {
        if (pos_ + 4 > s_.size()) Fail("short \\u escape");
        unsigned cp = 0;
        for (int i = 0; i < 4; ++i) {
            char h = s_[pos_++];
            cp <<= 4;
            if (h >= '0' && h <= '9') cp |= static_cast<unsigned>(h - '0');
            else if (h >= 'a' && h <= 'f') cp |= static_cast<unsigned>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F') cp |= static_cast<unsigned>(h - 'A' + 10);
            else Fail("bad \\u escape");
        }
        return cp;
    }

    // The cursor must be on the opening quote and ends behind the closing one. Bytes other than
    // escapes are copied as they are, so UTF-8 text passes through unchanged.
    std::string ParseString() {
        if (pos_ >= s_.size() || s_[pos_] != '"') Fail("expected string");
        ++pos_;
        std::string out;
        while (true) {
            if (pos_ >= s_.size()) Fail("unterminated string");
            char c = s_[pos_++];
            if (c == '"') break;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= s_.size()) Fail("unterminated escape");
            char e = s_[pos_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    unsigned cp = Hex4();
                    // Characters above U+FFFF are written as two escapes, each carrying ten bits:
                    // D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                    if (cp >= 0xD800 && cp < 0xDC00 && s_.compare(pos_, 2, "\\u") == 0) {
                        pos_ += 2;
                        unsigned lo = Hex4();
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                    }
                    AppendUtf8(out, cp);
                    break;
                }
                default: Fail("unknown escape");
            }
        }
        return out;
    }

    // A reference, not a copy: the text must outlive the parser and stay unchanged while it runs.
    const std::string& s_;
    std::size_t pos_ = 0;
};

}  // namespace jsonlite
