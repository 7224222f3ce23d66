#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <cstdint>
#include <functional>

class QObject;

namespace platform {

// Virtual key codes as the handlers compare them; letters and digits are their upper-case ASCII codes.
using Word = std::uint16_t;
constexpr Word VK_BACK = 8;
constexpr Word VK_TAB = 9;
constexpr Word VK_RETURN = 13;
constexpr Word VK_SHIFT = 16;
constexpr Word VK_CONTROL = 17;
constexpr Word VK_MENU = 18;
constexpr Word VK_ESCAPE = 27;
constexpr Word VK_SPACE = 32;
constexpr Word VK_PRIOR = 33;   // PgUp
constexpr Word VK_NEXT = 34;    // PgDn
constexpr Word VK_END = 35;
constexpr Word VK_HOME = 36;
constexpr Word VK_LEFT = 37;
constexpr Word VK_UP = 38;
constexpr Word VK_RIGHT = 39;
constexpr Word VK_DOWN = 40;
constexpr Word VK_INSERT = 45;
constexpr Word VK_DELETE = 46;
constexpr Word VK_F1 = 112;
constexpr Word VK_F2 = 113;
constexpr Word VK_F10 = 121;
constexpr Word VK_F12 = 123;

enum ShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64 };

// The state of Shift, Alt, Ctrl and the mouse buttons during a key or mouse event.
class ShiftState {
public:
    constexpr ShiftState() = default;
    constexpr ShiftState(ShiftFlag flag) : bits_(flag) {}
    constexpr bool Contains(ShiftFlag flag) const { return (bits_ & flag) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr unsigned Bits() const { return bits_; }
    constexpr ShiftState operator|(ShiftState other) const { return FromBits(bits_ | other.bits_); }
    constexpr ShiftState& operator|=(ShiftState other) { bits_ |= other.bits_; return *this; }
    constexpr bool operator==(const ShiftState&) const = default;
    static constexpr ShiftState FromBits(unsigned bits) { ShiftState s; s.bits_ = bits; return s; }

private:
    unsigned bits_ = 0;
};
constexpr ShiftState operator|(ShiftFlag a, ShiftFlag b) { return ShiftState(a) | ShiftState(b); }

// Colours as $00BBGGRR; the values with the top bit set are system colours.
using TColor = std::uint32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clWindow = 0x80000005;
constexpr TColor clWindowText = 0x80000008;
constexpr TColor clBtnFace = 0x8000000F;
constexpr TColor clHighlight = 0x8000000D;
constexpr TColor clHighlightText = 0x8000000E;

QColor ToQColor(TColor color);
// The colour as an RGB TColor (never a system colour).
TColor ToTColor(const QColor& color);

// Modal results; buttons of kind OK or Cancel and message boxes return them.
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrAll = 8;

enum class Alignment { LeftJustify, RightJustify, Center };
enum class WindowState { Normal, Minimized, Maximized };
enum class BorderStyle { None, Single, Sizeable, Dialog };
enum class FormPosition { Designed, ScreenCenter };
enum class FormStyle { Normal, MDIChild };
enum class CloseAction { None, Hide, Free, Minimize };
enum class BevelCut { None, Lowered, Raised };
enum class CharCase { Normal, UpperCase, LowerCase };
enum class MouseButton { Left, Right, Middle };
enum class ScrollStyle { None, Horizontal, Vertical, Both };

enum FontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// A font as the windows give it: a face name and a height in pixels ("Times New Roman", 12).
QFont MakeFont(const QString& name, int pixelHeight, unsigned styles = 0);

// Windows' MulDiv: a * b / c rounded to the nearest integer (halves away from zero).
int MulDiv(int a, int b, int c);

// Event handler types. Sender is the control, form or menu item that raised the event.
using NotifyEvent = std::function<void(QObject* sender)>;
using KeyEvent = std::function<void(QObject* sender, Word& key, ShiftState shift)>;
using KeyPressEvent = std::function<void(QObject* sender, QChar& key)>;
using MouseEvent = std::function<void(QObject* sender, MouseButton button, ShiftState shift, int x, int y)>;
using MouseMoveEvent = std::function<void(QObject* sender, ShiftState shift, int x, int y)>;
using CloseEvent = std::function<void(QObject* sender, CloseAction& action)>;
using CloseQueryEvent = std::function<void(QObject* sender, bool& canClose)>;

// Binds a handler method of a window to an event: Button1->OnClick = Handler(this, &TAdressen::Button1Click).
template <class W, class... Args>
auto Handler(W* window, void (W::*method)(Args...)) {
    return [window, method](Args... args) { (window->*method)(static_cast<Args>(args)...); };
}

} // namespace platform
