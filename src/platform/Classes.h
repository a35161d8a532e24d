#pragma once
// Base object, event types, string lists, colours and fonts shared by every control.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/AnsiString.h"

class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject*)>;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };
using TShiftState = unsigned;
using TMouseEvent = std::function<void(TObject*, TMouseButton, TShiftState, int, int)>;
using TCloseQueryEvent = std::function<void(TObject*, bool&)>;

// Index-checked list of texts; a read past the end raises the list-index error.
class TStrings {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    const AnsiString& Strings(int index) const;
    void Add(const AnsiString& s);
    void Clear();
    int IndexOf(const AnsiString& s) const;
    void Assign(std::vector<AnsiString> items);
    const std::vector<AnsiString>& Items() const { return items_; }
    std::function<void()> OnChange;

private:
    std::vector<AnsiString> items_;
};

// 0xRRGGBB; clDefault leaves the widget's own palette colour.
using TColor = std::uint32_t;
constexpr TColor RGB(int r, int g, int b)
{
    return (static_cast<TColor>(r) << 16) | (static_cast<TColor>(g) << 8) | static_cast<TColor>(b);
}
constexpr TColor clDefault = 0xFF000000u;
constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clWhite = RGB(255, 255, 255);
constexpr TColor clSilver = RGB(192, 192, 192);
constexpr TColor clPurple = RGB(128, 0, 128);
constexpr TColor clNavy = RGB(0, 0, 128);
constexpr TColor clRed = RGB(255, 0, 0);
constexpr TColor clYellow = RGB(255, 255, 0);
constexpr TColor clLime = RGB(0, 255, 0);
constexpr TColor clAqua = RGB(0, 255, 255);
constexpr TColor clBlue = RGB(0, 0, 255);
constexpr TColor clFuchsia = RGB(255, 0, 255);
constexpr TColor clLightGrey = RGB(231, 231, 231);
constexpr TColor clDarkMagenta = RGB(106, 0, 106);
// The class library's button face: the silver of its windows, under white as under dark captions.
constexpr TColor clBtnFace = clSilver;
constexpr TColor clWindowText = clDefault;

struct TFont {
    AnsiString Name;
    int Height = 12; // pixels
    TColor Color = clDefault;
};

inline const char* const kGothic = "ＭＳ ゴシック";
inline const char* const kPGothic = "ＭＳ Ｐゴシック";

// Binds a form's handler method to an event.
template <class Form>
TNotifyEvent Handler(Form* form, void (Form::*method)(TObject*))
{
    return [form, method](TObject* sender) { (form->*method)(sender); };
}
