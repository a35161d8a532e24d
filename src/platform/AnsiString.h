#pragma once
// Byte string with 1-based positions, the text type of every form.
#include <cstdint>
#include <string>
#include <string_view>

class AnsiString {
public:
    AnsiString() = default;
    AnsiString(const char* s) : s_(s ? s : "") {}
    AnsiString(std::string s) : s_(std::move(s)) {}
    AnsiString(std::string_view s) : s_(s) {}
    AnsiString(const char* s, std::size_t n) : s_(s, n) {}
    explicit AnsiString(int v) : s_(std::to_string(v)) {}
    explicit AnsiString(long long v) : s_(std::to_string(v)) {}

    int Length() const { return static_cast<int>(s_.size()); }
    bool IsEmpty() const { return s_.empty(); }
    const char* c_str() const { return s_.c_str(); }
    const std::string& str() const { return s_; }
    std::string_view view() const { return s_; }
    operator std::string_view() const { return s_; }

    // Characters from position pos (1-based), at most count of them.
    AnsiString SubString(int pos, int count) const;
    // Position (1-based) of the first occurrence of sub, 0 when absent.
    int Pos(const AnsiString& sub) const;
    AnsiString Trim() const;
    AnsiString UpperCase() const;
    int ToInt() const;
    double ToDouble() const;

    char operator[](int pos) const { return s_[static_cast<std::size_t>(pos - 1)]; }
    AnsiString& operator+=(const AnsiString& o) { s_ += o.s_; return *this; }
    friend AnsiString operator+(AnsiString a, const AnsiString& b) { a.s_ += b.s_; return a; }
    friend AnsiString operator+(AnsiString a, const char* b) { a.s_ += b; return a; }
    friend AnsiString operator+(const char* a, const AnsiString& b) { return AnsiString(a) + b; }
    friend bool operator==(const AnsiString& a, const AnsiString& b) { return a.s_ == b.s_; }
    friend bool operator==(const AnsiString& a, const char* b) { return a.s_ == b; }
    friend auto operator<=>(const AnsiString& a, const AnsiString& b) { return a.s_ <=> b.s_; }

private:
    std::string s_;
};

// Blanks and control bytes: every byte of code 32 or below.
inline bool IsTrimByte(char c) { return static_cast<unsigned char>(c) <= 32; }
// Inline: passes over millions of lines trim every one.
inline std::string_view TrimView(std::string_view s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && IsTrimByte(s[b]))
        ++b;
    while (e > b && IsTrimByte(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}
