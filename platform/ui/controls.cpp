/*
 * Puts the platform's control properties and events on top of Qt widgets: edits, labels, buttons,
 * groups, panels, images and combo boxes. Setters keep their value in a member and push it to the
 * Qt base class, while Qt signals come back as OnChange or Click. Line lists are reached through
 * nested Strings classes that write every change through to the owning control. Where code fills a
 * text or a list, filling_ is saved, set and restored, so nested fills do not end the outer one
 * early. Typed keys meet the KeyDownDefault and KeyPressDefault overrides, which may change or
 * refuse them.
 */
#include "platform/ui/controls.h"

#include "platform/ui/linesmodel.h"

#include "platform/ui/form.h"
#include "platform/ui/guard.h"
#include "platform/ui/internal.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFontMetrics>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

namespace platform {

namespace {

// The windows' edit-mask characters in Qt's: 9 optional digit, 0 required digit, a/A optional
// and required letter or digit, l/L letter, c/C any character, > and < the case, <> none.
QString QtInputMask(const QString& mask) {
    // An empty mask has to stay empty: with the "; " of the last line added, Qt would be given a
    // mask instead of none.
    if (mask.isEmpty()) return QString();
    // The part before the first semicolon holds the places; further fields are dropped, since the
    // result gets its own blank character at the end.
    const QString body = mask.section(QLatin1Char(';'), 0, 0);
    // Characters with a meaning in a Qt mask. One that is a plain literal in the source mask needs
    // a backslash, so "Nr. 000" becomes "\Nr. 999; ".
    static const QString qtSpecial = QStringLiteral("AaNnXx90Dd#HhBb><!\\");
    QString out;
    for (int i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        switch (c.unicode()) {
        // The two notations use 9 and 0 the other way round, so "99.99" turns into "00.00; ".
        case '9': out += QLatin1Char('0'); break;
        case '0': out += QLatin1Char('9'); break;
        case 'a': out += QLatin1Char('n'); break;
        case 'A': out += QLatin1Char('N'); break;
        case 'l': out += QLatin1Char('a'); break;
        case 'L': out += QLatin1Char('A'); break;
        case 'c': out += QLatin1Char('x'); break;
        case 'C': out += QLatin1Char('X'); break;
        case '#': out += QLatin1Char('#'); break;
        case '>': out += QLatin1Char('>'); break;
        case '<':
            // The pair "<>" ends case conversion, which Qt writes as "!". Both characters are used
            // up here, or the ">" would be read again as upper case.
            if (i + 1 < body.size() && body[i + 1] == QLatin1Char('>')) {
                out += QLatin1Char('!');
                ++i;
            } else {
                out += QLatin1Char('<');
            }
            break;
        case '\\':
            // The escaped character is taken as a literal and gets a backslash again only if Qt
            // would otherwise read it as a mask character. A backslash at the very end has nothing
            // to escape and is dropped.
            if (i + 1 < body.size()) {
                ++i;
                if (qtSpecial.contains(body[i])) out += QLatin1Char('\\');
                out += body[i];
            }
            break;
        default:
            if (qtSpecial.contains(c)) out += QLatin1Char('\\');
            out += c;
            break;
        }
    }
    // The semicolon ends the mask and the space after it is the blank Qt shows in unfilled places;
    // KeepCaretInFilledText relies on that space.
    return out + QStringLiteral("; ");
}

// Which places of a Qt input mask take a character; case marks take no place, escaped and other
// characters are literals.
QList<bool> EditablePlaces(const QString& qtMask) {
    // Works on the Qt form of the mask, not the one given to SetEditMask. For "\Nr. 999; " the
    // result is four times false, then three times true, one entry for each character
    // displayText() shows.
    static const QString placeChars = QStringLiteral("AaNnXx90Dd#HhBb");
    const QString body = qtMask.section(QLatin1Char(';'), 0, 0);
    QList<bool> places;
    for (int i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        // Case marks are skipped without an entry, as one would shift all later places against the
        // shown text.
        if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('!')) continue;
        if (c == QLatin1Char('\\')) {
            // The backslash itself is not shown; the character after it is one literal place.
            if (++i < body.size()) places.append(false);
            continue;
        }
        places.append(placeChars.contains(c));
    }
    return places;
}

// Converts the whole string, which can change its length: in upper case "ß" becomes "SS".
QString ApplyCase(const QString& text, CharCase charCase) {
    switch (charCase) {
    case CharCase::UpperCase: return text.toUpper();
    case CharCase::LowerCase: return text.toLower();
    case CharCase::Normal: break;
    }
    return text;
}

Qt::Alignment QtAlignment(Alignment alignment, Qt::Alignment vertical) {
    switch (alignment) {
    case Alignment::RightJustify: return Qt::AlignRight | vertical;
    case Alignment::Center: return Qt::AlignHCenter | vertical;
    case Alignment::LeftJustify: break;
    }
    return Qt::AlignLeft | vertical;
}

// With fill false the widget leaves its background unpainted and the parent shows through, though
// the palette still holds the colour. Replaces the widget's palette, so callers that add a text
// colour read the palette again afterwards.
void FillWith(QWidget* widget, TColor color, bool fill) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    widget->setPalette(palette);
    widget->setAutoFillBackground(fill);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Edit

Edit::Edit(QWidget* parent) : ControlOf<QLineEdit>(parent) {
    SetColor(clWindow);
    setMaxLength(32767);
    // Bound to textChanged, which Qt sends for typing and for setText alike, so OnChange also
    // follows changes made by code.
    connect(this, &QLineEdit::textChanged, this, [this] { Fire(OnChange, this); });
}

QString Edit::Text() const {
    // With a mask the shown text is returned, with literals and blanks, so characters keep their
    // positions: an unfilled "99.99" gives two spaces, a dot and two spaces, not an empty string.
    if (mask_.isEmpty()) return text();
    return displayText();
}

void Edit::SetTextSilently(const QString& value) {
    const bool wasFilling = filling_;
    filling_ = true;
    setText(ApplyCase(value, charCase_));
    setModified(false);
    setCursorPosition(0);   // a new text puts the caret at its start, where users expect to type
    filling_ = wasFilling;
}

void Edit::SetText(const QString& value) {
    setText(ApplyCase(value, charCase_));
    setModified(false);
    setCursorPosition(0);
}

void Edit::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    UpdateReadOnly();
}

// The widget is read-only if either the own flag or CanChangeText() says so. readOnly_ is kept
// apart from the widget's state, so a later call can work out the right value when CanChangeText()
// has changed.
void Edit::UpdateReadOnly() { setReadOnly(readOnly_ || !CanChangeText()); }

// Zero or a negative length means no limit of its own and gives the widget 32767. While a mask is
// set the mask rules the length; the number is just stored, and SetEditMask applies it when the
// mask goes.
void Edit::SetMaxLength(int length) {
    maxLength_ = length;
    const int limit = length > 0 ? length : 32767;
    if (!mask_.isEmpty() || maxLength() == limit) return;
    // QLineEdit::setMaxLength sets the text again, which clears Modified.
    const bool wasModified = isModified();
    setMaxLength(limit);
    setModified(wasModified);
}

// A null character switches back to plain display and removes the style sheet. Otherwise the style
// sheet takes the character as its code number, 42 for "*". The call replaces any style sheet set
// on the widget before.
void Edit::SetPasswordChar(QChar c) {
    passwordChar_ = c;
    if (c.isNull()) {
        setEchoMode(QLineEdit::Normal);
        setStyleSheet(QString());
    } else {
        setEchoMode(QLineEdit::Password);
        setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: %1; }").arg(c.unicode()));
    }
}

void Edit::SetCharCase(CharCase charCase) {
    charCase_ = charCase;
    // Converts the text already present, which also puts the caret at the start and clears
    // Modified. Going back to Normal leaves the text as it is, since the former case is not
    // stored.
    if (charCase != CharCase::Normal) SetTextSilently(text());
}

// Changes the mask under an existing text. Text, caret and Modified are read first because
// setInputMask and setText disturb them, and they are put back in the order text, caret, Modified.
void Edit::SetEditMask(const QString& mask) {
    if (mask == mask_) return;
    const bool wasModified = isModified();
    const int caret = cursorPosition();
    // Taken before mask_ changes, as the old mask decides whether the shown text with its literals
    // or the plain text is carried over.
    const QString current = mask_.isEmpty() ? text() : displayText();
    mask_ = mask;
    const bool wasFilling = filling_;
    filling_ = true;
    setInputMask(QtInputMask(mask));
    // SetMaxLength leaves the widget alone while a mask is set, so the stored limit comes into
    // force here, before the text is set again.
    if (mask.isEmpty()) setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
    // When the mask is removed, the blanks of unfilled places at either end would become real
    // spaces; trimmed() takes them off, while blanks inside the text stay.
    setText(mask.isEmpty() ? current.trimmed() : current);
    // The new text may be shorter than the old caret position, so the caret is held at its end.
    setCursorPosition(std::min(caret, static_cast<int>(displayText().size())));
    setModified(wasModified);
    filling_ = wasFilling;
}

bool Edit::Modified() const { return isModified(); }
void Edit::SetModified(bool modified) { setModified(modified); }
void Edit::SelectAll() { selectAll(); }
QString Edit::SelText() const { return selectedText(); }
// insert() replaces the selection, or adds at the caret when nothing is selected.
void Edit::SetSelText(const QString& value) { insert(value); }
// Qt reports a selection start of -1 when nothing is selected; the caret position stands in for
// it.
int Edit::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }
void Edit::SetSelStart(int start) { setCursorPosition(start); }
int Edit::SelLength() const { return static_cast<int>(selectedText().size()); }
// Selects from the current SelStart, so the start has to be set first: SetSelStart(2), then
// SetSelLength(3) selects the characters 2 to 4. Setting the start afterwards drops the selection.
void Edit::SetSelLength(int length) { setSelection(SelStart(), length); }

// Converts the typed character in place and returns false, so the key goes on to the widget with
// its new case.
bool Edit::KeyPressDefault(QChar& key) {
    if (charCase_ == CharCase::UpperCase) key = key.toUpper();
    else if (charCase_ == CharCase::LowerCase) key = key.toLower();
    return false;
}

// Qt's masked edit puts the caret where the mouse is, also behind the blanks, where no key can
// be typed; the caret goes no further than just after the last filled place.
void Edit::KeepCaretInFilledText() {
    // Moving the caret would drop a selection, so a selected text is left alone.
    if (mask_.isEmpty() || hasSelectedText()) return;
    const QList<bool> places = EditablePlaces(inputMask());
    const QString shown = displayText();
    // Becomes the position after the last editable place that is not blank. With "Nr. 000" showing
    // "Nr. 12 " it is 6, so a click at 7 moves back to 6; with no digit filled it stays 0.
    int end = 0;
    for (int i = 0; i < std::min<int>(places.size(), shown.size()); ++i)
        if (places[i] && shown[i] != QLatin1Char(' ')) end = i + 1;
    if (cursorPosition() > end) setCursorPosition(end);
}

void Edit::focusInEvent(QFocusEvent* event) {
    // Qt places the caret in its own handler, so the correction has to follow it; the two mouse
    // handlers below keep the same order.
    ControlOf<QLineEdit>::focusInEvent(event);
    KeepCaretInFilledText();
}

void Edit::mousePressEvent(QMouseEvent* event) {
    ControlOf<QLineEdit>::mousePressEvent(event);
    KeepCaretInFilledText();
}

void Edit::mouseReleaseEvent(QMouseEvent* event) {
    ControlOf<QLineEdit>::mouseReleaseEvent(event);
    KeepCaretInFilledText();
}

void Edit::DoEnter() {
    // With the left button down the focus probably comes from a click, whose caret position should
    // stand. The selection is made before the base step, so what runs there finds the text already
    // selected.
    if (AutoSelect && !(QApplication::mouseButtons() & Qt::LeftButton)) selectAll();
    Control::DoEnter();
}

// ---------------------------------------------------------------------------------------------
// Memo

class Memo::LinesImpl : public Strings {
public:
    explicit LinesImpl(Memo* memo) : memo_(memo) {}

    // Splits the whole text anew at each call, and Count and Get both go through here; a loop over
    // many lines is cheaper on one ToStringList result. A single line break at the end closes the
    // last line and opens no further one: "a\nb\n" gives two lines.
    QStringList All() const {
        QString text = memo_->toPlainText();
        if (text.isEmpty()) return {};
        QStringList lines = text.split(QLatin1Char('\n'));
        if (lines.last().isEmpty()) lines.removeLast();
        return lines;
    }
    // Replaces the whole document, which resets the caret and the undo history. The modified flag
    // is set last because setPlainText changes it: single edits and AddStrings pass true, Clear
    // and Assign pass false.
    void Store(const QStringList& lines, bool modified) {
        memo_->setPlainText(lines.join(QLatin1Char('\n')));
        memo_->document()->setModified(modified);
    }

    int Count() const override { return static_cast<int>(All().size()); }
    QString Get(int index) const override { return All().value(index); }
    void Put(int index, const QString& text) override {
        // Put, Insert and Delete read all lines, change the list and store it again. Put and
        // Delete ignore an index outside the list, while Insert moves it to the nearest end.
        QStringList lines = All();
        if (index < 0 || index >= lines.size()) return;
        lines[index] = text;
        Store(lines, true);
    }
    void Insert(int index, const QString& text) override {
        QStringList lines = All();
        lines.insert(std::clamp<qsizetype>(index, 0, lines.size()), text);
        Store(lines, true);
    }
    void Delete(int index) override {
        QStringList lines = All();
        if (index < 0 || index >= lines.size()) return;
        lines.removeAt(index);
        Store(lines, true);
    }
    void Clear() override { Store({}, false); }
    void AddStrings(const QStringList& more) override { Store(All() + more, true); }
    void Assign(const QStringList& lines) override { Store(lines, false); }
    QStringList ToStringList() const override { return All(); }

private:
    Memo* memo_;
};

Memo::Memo(QWidget* parent) : ControlOf<QPlainTextEdit>(parent), lines_(std::make_unique<LinesImpl>(this)) {
    SetColor(clWindow);
    setTabChangesFocus(true);
    // In a scroll area the mouse events arrive at the viewport, not at the widget itself, so the
    // viewport is adopted as a part of this control.
    AdoptPart(viewport());
    connect(this, &QPlainTextEdit::textChanged, this, [this] { Fire(OnChange, this); });
}

// Defined here because destroying the owned lines needs the complete LinesImpl class.
Memo::~Memo() = default;

Strings& Memo::Lines() { return *lines_; }

QString Memo::Text() const {
    QString text = toPlainText();
    // Callers see CR LF line ends while the document uses a single LF; SetText and SetTextSilently
    // convert back. "a\nb" has three characters inside and four here.
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

void Memo::SetTextSilently(const QString& value) {
    const bool wasFilling = filling_;
    filling_ = true;
    QString text = value;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setPlainText(text);
    document()->setModified(false);
    filling_ = wasFilling;
}

void Memo::SetText(const QString& value) {
    QString text = value;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setPlainText(text);
    document()->setModified(false);
}

void Memo::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    UpdateReadOnly();
}

void Memo::UpdateReadOnly() { setReadOnly(readOnly_ || !CanChangeText()); }
// Stores the limit without touching the widget or its text; KeyPressDefault applies it to typed
// characters.
void Memo::SetMaxLength(int length) { maxLength_ = length; }
bool Memo::Modified() const { return document()->isModified(); }
void Memo::SetModified(bool modified) { document()->setModified(modified); }
// Qt marks line breaks in a cursor's selection with the paragraph separator instead of LF, so that
// is the character replaced here.
QString Memo::SelText() const { return textCursor().selectedText().replace(QChar::ParagraphSeparator, QStringLiteral("\r\n")); }

void Memo::SetSelText(const QString& value) {
    QString text = value;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Goes through the cursor, which replaces the selection and, unlike setPlainText, keeps the
    // undo history.
    textCursor().insertText(text);
}

void Memo::SelectAll() { selectAll(); }

void Memo::SetScrollBars(ScrollStyle style) {
    const bool vertical = style == ScrollStyle::Vertical || style == ScrollStyle::Both;
    const bool horizontal = style == ScrollStyle::Horizontal || style == ScrollStyle::Both;
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void Memo::SetWordWrap(bool wrap) { setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap); }

// Without WantReturns, Enter is offered to the form first and can press its default button;
// without WantTabs, Tab moves the focus. Both are read at each call, so changing them takes effect
// at once.
unsigned Memo::DialogCode() const {
    unsigned code = dlgcWantArrows | dlgcWantChars;
    if (WantReturns) code |= dlgcWantAllKeys;
    if (WantTabs) code |= dlgcWantTab;
    return code;
}

bool Memo::KeyPressDefault(QChar& key) {
    // At the limit a printable character is refused unless a selection is there for it to replace.
    // Backspace is not printable and still works. Lengths are counted with one character per line
    // break, so "ab\ncd" counts as 5 here, though Text() returns 6.
    if (maxLength_ > 0 && key.isPrint() && !textCursor().hasSelection() && toPlainText().size() >= maxLength_) return true;
    if (key == QLatin1Char('\r') && !WantReturns) return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// Label

Label::Label(QWidget* parent) : ControlOf<QLabel>(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(QtAlignment(alignment_, Qt::AlignTop));
}

// Builds the shown text from caption_, which keeps the caption as it was given, so switching
// showAccelChar_ back restores it. With autoSize_ the label then takes the size its text needs and
// keeps its top left corner.
void Label::Refresh() {
    setText(showAccelChar_ ? detail::StripMnemonic(caption_) : caption_);
    if (autoSize_) {
        const QPoint at = pos();
        adjustSize();
        move(at);
    }
}

void Label::ChangeScale(int m, int d) {
    // The base scales position, size and font first; an automatically sized label then measures
    // its text again, as the scaled size need not fit it.
    Control::ChangeScale(m, d);
    if (autoSize_) Refresh();
}

void Label::SetCaption(const QString& caption) {
    caption_ = caption;
    Refresh();
}

void Label::SetAlignment(Alignment alignment) {
    alignment_ = alignment;
    setAlignment(QtAlignment(alignment, Qt::AlignTop));
}

void Label::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    if (autoSize) Refresh();
}

void Label::SetWordWrap(bool wrap) { setWordWrap(wrap); }

void Label::SetTransparent(bool transparent) {
    transparent_ = transparent;
    ApplyColor();
}

void Label::SetShowAccelChar(bool show) {
    showAccelChar_ = show;
    Refresh();
}

void Label::ApplyColor() {
    // The background is painted only for a colour of its own on a label that is not transparent;
    // otherwise the parent shows through.
    FillWith(this, Color(), ColorSet() && !transparent_);
    // Read after FillWith has stored its palette. A copy taken earlier would put the old window
    // colour back.
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, ToQColor(FontColor()));
    setPalette(palette);
}

// ---------------------------------------------------------------------------------------------
// Buttons

Button::Button(QWidget* parent) : ControlOf<QPushButton>(parent) {
    // Inside a dialog Qt would make push buttons take Enter by themselves; here the form decides
    // which button Enter presses.
    setAutoDefault(false);
    // User clicks enter the same virtual Click() that code calls, so both set the modal result and
    // run the handlers.
    connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

void Button::SetDefault(bool isDefault) { default_ = isDefault; }

void Button::Click() {
    // The click handler may destroy the form. QPointer turns null then, and the steps after
    // Control::Click() are skipped; they use nothing of the button either, which may have gone
    // with the form.
    QPointer<Form> form(ParentForm());
    if (form) {
        ++form->modalHold_;
        // Set before the handler runs, so the handler can still change it, for example back to
        // mrNone to keep the dialog open. CheckModalEnd() follows once the hold is released and
        // acts on the final value.
        form->SetModalResult(modalResult_);
    }
    Control::Click();
    if (form) {
        --form->modalHold_;
        form->CheckModalEnd();
    }
}

BitBtn::BitBtn(QWidget* parent) : Button(parent) {}

// Looks the kind up in the table and applies its modal result, default or cancel role and caption.
// Cancel on a button without caption gives mrCancel, the cancel role and "Abbrechen". A kind that
// is not in the table is just stored.
void BitBtn::SetKind(BitBtnKind kind) {
    kind_ = kind;
    struct KindInfo { BitBtnKind kind; TModalResult result; const char* caption; bool isDefault; bool isCancel; };
    static const KindInfo kinds[] = {
        {BitBtnKind::OK, mrOk, "OK", true, false},
        {BitBtnKind::Cancel, mrCancel, "Abbrechen", false, true},
        {BitBtnKind::Help, mrNone, "&Hilfe", false, false},
        {BitBtnKind::Yes, mrYes, "&Ja", true, false},
        {BitBtnKind::No, mrNo, "&Nein", false, true},
        {BitBtnKind::Close, mrNone, "&Schließen", false, false},
        {BitBtnKind::Abort, mrAbort, "Abbruch", false, true},
        {BitBtnKind::Retry, mrRetry, "&Wiederholen", false, false},
        {BitBtnKind::Ignore, mrIgnore, "&Ignorieren", false, false},
        {BitBtnKind::All, mrAll, "&Alle", false, false},
    };
    for (const KindInfo& info : kinds) {
        if (info.kind != kind) continue;
        SetModalResult(info.result);
        if (info.isDefault) SetDefault(true);
        if (info.isCancel) SetCancel(true);
        // A caption that is already there wins over the table's. The texts contain a non-ASCII
        // letter, hence fromUtf8.
        if (Caption().isEmpty()) SetCaption(QString::fromUtf8(info.caption));
    }
}

CheckBox::CheckBox(QWidget* parent) : ControlOf<QCheckBox>(parent) {
    // Tied to toggled, not clicked: SetChecked from code runs Click() too if it changes the state,
    // and does nothing if the value is the same.
    connect(this, &QCheckBox::toggled, this, [this] { Click(); });
}

void CheckBox::SetChecked(bool checked) { setChecked(checked); }

RadioButton::RadioButton(QWidget* parent) : ControlOf<QRadioButton>(parent) {
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        // When the choice moves, the button switched off also sends toggled; ignoring it leaves
        // one Click() for the newly chosen button.
        if (on) Click();
    });
}

void RadioButton::SetChecked(bool checked) { setChecked(checked); }

// ---------------------------------------------------------------------------------------------
// Group box and radio group

GroupBox::GroupBox(QWidget* parent) : ControlOf<QGroupBox>(parent) { SetTabStop(false); }

void GroupBox::ApplyColor() {
    FillWith(this, Color(), ColorSet());
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, ToQColor(FontColor()));
    setPalette(palette);
}

// Holds the item texts themselves; the radio buttons are made from them. Each change ends in one
// Rebuild(), so adding many lines with AddStrings or Assign costs one rebuild, not one per line.
class RadioGroup::ItemsImpl : public Strings {
public:
    explicit ItemsImpl(RadioGroup* group) : group_(group) {}
    int Count() const override { return static_cast<int>(items.size()); }
    QString Get(int index) const override { return items.value(index); }
    void Put(int index, const QString& text) override {
        if (index < 0 || index >= items.size()) return;
        items[index] = text;
        group_->Rebuild();
    }
    void Insert(int index, const QString& text) override {
        items.insert(std::clamp<qsizetype>(index, 0, items.size()), text);
        group_->Rebuild();
    }
    void Delete(int index) override {
        if (index < 0 || index >= items.size()) return;
        items.removeAt(index);
        group_->Rebuild();
    }
    void Clear() override {
        items.clear();
        group_->Rebuild();
    }
    void AddStrings(const QStringList& lines) override {
        items += lines;
        group_->Rebuild();
    }
    void Assign(const QStringList& lines) override {
        items = lines;
        group_->Rebuild();
    }
    QStringList items;

private:
    RadioGroup* group_;
};

RadioGroup::RadioGroup(QWidget* parent) : ControlOf<QGroupBox>(parent), items_(std::make_unique<ItemsImpl>(this)) {}

RadioGroup::~RadioGroup() = default;

Strings& RadioGroup::Items() { return *items_; }

// Gives null for an index outside the list. The pointer lasts until the next change of Items(),
// because Rebuild() deletes all the buttons.
QRadioButton* RadioGroup::ItemButton(int index) const { return buttons_.value(index); }

// Deletes the buttons and makes new ones from the items, keeping the choice by position and
// without running Click(). With three items and index 2, removing one leaves two, so index 2 no
// longer fits and nothing is chosen.
void RadioGroup::Rebuild() {
    const int keep = itemIndex_ < items_->Count() ? itemIndex_ : -1;
    qDeleteAll(buttons_);
    buttons_.clear();
    // The button group survives rebuilds and is made the first time only, so its signal is
    // connected once.
    auto* group = findChild<QButtonGroup*>(QString(), Qt::FindDirectChildrenOnly);
    if (!group) {
        group = new QButtonGroup(this);
        connect(group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
            // A change of choice reports two buttons; the one switched off is ignored. itemIndex_
            // is set before Click(), so the handler already reads the new index.
            if (!checked || id == itemIndex_) return;
            itemIndex_ = id;
            Click();
        });
    }
    for (int i = 0; i < items_->Count(); ++i) {
        auto* button = new QRadioButton(items_->Get(i), this);
        button->setObjectName(QStringLiteral("%1_%2").arg(objectName()).arg(i));
        // Focus, keys and mouse events of the inner button are then handled as those of the whole
        // group.
        AdoptPart(button);
        group->addButton(button, i);
        buttons_.append(button);
        button->show();
    }
    itemIndex_ = -1;
    if (keep >= 0) {
        // Restoring the old choice is no click. As the blocked signal would have set itemIndex_,
        // the next lines do it by hand.
        const QSignalBlocker blocker(group);
        buttons_[keep]->setChecked(true);
        itemIndex_ = keep;
    }
    ArrangeButtons();
}

void RadioGroup::SetItemIndex(int index) {
    if (index < -1) index = -1;
    // An index past the end chooses the last button: with three buttons 7 becomes 2. Without
    // buttons the result is -1, nothing chosen.
    if (index >= static_cast<int>(buttons_.size())) index = static_cast<int>(buttons_.size()) - 1;
    if (index == itemIndex_) return;
    if (index < 0) {
        auto* group = findChild<QButtonGroup*>(QString(), Qt::FindDirectChildrenOnly);
        // An exclusive group does not let its checked button be unchecked, so the rule is lifted
        // for the loop. The signals sent meanwhile report unchecked buttons, which the handler in
        // Rebuild() ignores, so clearing runs no Click().
        if (group) group->setExclusive(false);
        for (QRadioButton* button : buttons_) button->setChecked(false);
        if (group) group->setExclusive(true);
        itemIndex_ = -1;
        return;
    }
    buttons_[index]->setChecked(true);   // the button group's signal sets itemIndex_ and clicks
}

void RadioGroup::SetColumns(int columns) {
    // At least one column, since ArrangeButtons() divides by this number.
    columns_ = std::max(1, columns);
    ArrangeButtons();
}

void RadioGroup::ArrangeButtons() {
    const int count = static_cast<int>(buttons_.size());
    if (count == 0) return;
    const int textHeight = QFontMetrics(font()).height();
    // Rounded up, and the buttons fill column by column: five buttons in two columns make three
    // rows, with button 4 in the second column, second row.
    const int perColumn = (count + columns_ - 1) / columns_;
    const int buttonWidth = (width() - 10) / columns_;
    const int space = height() - textHeight - 5;
    const int buttonHeight = std::max(1, space / perColumn);
    // Half of the pixels left over by the division go above the first row. With text height 16,
    // height 122 and three rows, space is 101, a button is 33 high, 2 pixels remain and the margin
    // is 17 + 1 = 18; row 1 then starts at 51.
    const int topMargin = textHeight + 1 + (space % perColumn) / 2;
    for (int i = 0; i < count; ++i)
        buttons_[i]->setGeometry((i / perColumn) * buttonWidth + 8, (i % perColumn) * buttonHeight + topMargin, buttonWidth, buttonHeight);
}

// Focus goes to the chosen button, else to the first one, and to the box itself while it has no
// items.
QWidget* RadioGroup::FocusTarget() const {
    if (itemIndex_ >= 0 && itemIndex_ < buttons_.size()) return buttons_[itemIndex_];
    if (!buttons_.isEmpty()) return buttons_.first();
    return const_cast<RadioGroup*>(this);
}

void RadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    ArrangeButtons();
}

void RadioGroup::ApplyColor() {
    FillWith(this, Color(), ColorSet());
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, ToQColor(FontColor()));
    setPalette(palette);
}

// ---------------------------------------------------------------------------------------------
// Panel

Panel::Panel(QWidget* parent) : ControlOf<QFrame>(parent) {
    SetTabStop(false);
    // Unlike a label or group box, a panel fills its background even while it shows its parent's
    // colour; ApplyColor does the same.
    FillWith(this, Color(), true);
}

void Panel::SetCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void Panel::SetAlignment(Alignment alignment) {
    alignment_ = alignment;
    update();
}

void Panel::SetBevelInner(BevelCut cut) { bevelInner_ = cut; update(); }
void Panel::SetBevelOuter(BevelCut cut) { bevelOuter_ = cut; update(); }
void Panel::SetBevelWidth(int width) { bevelWidth_ = width; update(); }
void Panel::SetBorderWidth(int width) { borderWidth_ = width; update(); }

void Panel::ApplyColor() {
    FillWith(this, Color(), true);
    update();
}

// Draws from the outside in, with r as the area still free: outer bevel, border, inner bevel, then
// the caption in what is left. A 100 by 50 panel with both bevels 1 wide and a border of 2 leaves
// 92 by 42 for the text.
void Panel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect r = rect();
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    auto bevel = [&](BevelCut cut) {
        // A bevel of kind None draws nothing and takes no room, so bevelWidth_ does not count for
        // it.
        if (cut == BevelCut::None) return;
        const QColor topLeft = cut == BevelCut::Raised ? light : dark;
        const QColor bottomRight = cut == BevelCut::Raised ? dark : light;
        for (int i = 0; i < bevelWidth_; ++i) {
            painter.setPen(topLeft);
            painter.drawLine(r.topLeft(), r.topRight());
            painter.drawLine(r.topLeft(), r.bottomLeft());
            painter.setPen(bottomRight);
            painter.drawLine(r.bottomLeft(), r.bottomRight());
            painter.drawLine(r.topRight(), r.bottomRight());
            // One pixel ring is done; the next one, or the next part of the frame, starts inside
            // it.
            r.adjust(1, 1, -1, -1);
        }
    };
    bevel(bevelOuter_);
    r.adjust(borderWidth_, borderWidth_, -borderWidth_, -borderWidth_);
    bevel(bevelInner_);
    if (!caption_.isEmpty()) {
        painter.setPen(ToQColor(FontColor()));
        painter.setFont(font());
        // A caption wider than the panel breaks at its blanks instead of being cut off.
        painter.drawText(r, static_cast<int>(QtAlignment(alignment_, Qt::AlignVCenter)) | Qt::TextWordWrap,
                         detail::StripMnemonic(caption_));
    }
}

// ---------------------------------------------------------------------------------------------
// Image

Image::Image(QWidget* parent) : ControlOf<QWidget>(parent) { SetTabStop(false); }

void Image::SetPicture(const QPixmap& picture) {
    picture_ = picture;
    // An empty picture keeps the present size instead of shrinking the control to nothing.
    if (autoSize_ && !picture_.isNull()) resize(picture_.size());
    update();
}

void Image::SetPicture(const QImage& picture) { SetPicture(QPixmap::fromImage(picture)); }

void Image::ClearPicture() {
    picture_ = QPixmap();
    update();
}

void Image::SetStretch(bool stretch) { stretch_ = stretch; update(); }

void Image::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    if (autoSize && !picture_.isNull()) resize(picture_.size());
}

void Image::SetCenter(bool center) { center_ = center; update(); }

void Image::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    // Stretching goes before centring, and it fills the whole area without keeping the
    // proportions. A centred picture larger than the control gets negative offsets: 160 pixels in
    // a width of 100 start at -30, cut equally on both sides.
    if (stretch_) painter.drawPixmap(rect(), picture_);
    else if (center_) painter.drawPixmap((width() - picture_.width()) / 2, (height() - picture_.height()) / 2, picture_);
    else painter.drawPixmap(0, 0, picture_);
}

// ---------------------------------------------------------------------------------------------
// Spin edit

SpinEdit::SpinEdit(QWidget* parent) : ControlOf<QSpinBox>(parent) {
    SetColor(clWindow);
    setRange(0, 100);
    connect(this, &QSpinBox::valueChanged, this, [this] { Fire(OnChange, this); });
}

void SpinEdit::SetEditorEnabled(bool enabled) {
    editorEnabled_ = enabled;
    // Blocks typing in the inner edit alone; the spin box itself is not read-only, so its arrows
    // still step the value.
    lineEdit()->setReadOnly(!enabled);
}

// ---------------------------------------------------------------------------------------------
// Combo box

class ComboBox::ItemsImpl : public Strings {
public:
    // Gives the combo box its own model, and the list methods below work on that model directly.
    // ComboBox creates this object after its Qt base, so setModel finds a finished combo box.
    explicit ItemsImpl(ComboBox* combo) : combo_(combo), model_(new LinesModel(combo)) { combo->setModel(model_); }
    int Count() const override { return static_cast<int>(model_->lines.size()); }
    QString Get(int index) const override { return model_->lines.value(index); }
    void Put(int index, const QString& text) override {
        if (index < 0 || index >= Count()) return;
        Keep([&] { model_->Change(index, text); });
    }
    void Insert(int index, const QString& text) override {
        Keep([&] { model_->InsertAt(std::clamp(index, 0, Count()), text); });
    }
    void Delete(int index) override {
        if (index < 0 || index >= Count()) return;
        Keep([&] { model_->RemoveAt(index); });
    }
    void Clear() override { Keep([&] { model_->Reset({}); }); }
    // In a sorted box the line goes behind all lines that are smaller or equal without regard to
    // case: adding "berlin" to "Berlin", "Potsdam" gives index 1. The returned index is where the
    // line now stands. The search expects the list to be in order already.
    int Add(const QString& text) override {
        int index = Count();
        if (combo_->sorted_) {
            index = 0;
            while (index < Count() && Get(index).compare(text, Qt::CaseInsensitive) <= 0) ++index;
        }
        Insert(index, text);
        return index;
    }
    void AddStrings(const QStringList& lines) override {
        if (combo_->sorted_) {
            // Each line has to find its own sorted place; the unsorted case appends all of them in
            // one change.
            for (const QString& line : lines) Add(line);
            return;
        }
        Keep([&] { model_->Append(lines); });
    }
    QStringList ToStringList() const override { return model_->lines; }

private:
    // Changing the list keeps the edit's text and the chosen line: filling a choice list must not
    // change the field's value.
    template <class F>
    void Keep(F change) {
        // Read before the change, because QComboBox may move its current line with the model and
        // write that line's text into the edit. filling_ is set meanwhile, so neither that nor
        // putting the text back runs OnChange.
        const QString text = combo_->Text();
        const bool wasFilling = combo_->filling_;
        combo_->filling_ = true;
        change();
        if (combo_->isEditable()) combo_->setEditText(text);
        combo_->filling_ = wasFilling;
    }
    ComboBox* combo_;
    LinesModel* model_;
};

ComboBox::ComboBox(QWidget* parent) : ControlOf<QComboBox>(parent), items_(std::make_unique<ItemsImpl>(this)) {
    // The box has the bounds it is placed with; measuring every choice for a size hint would cost
    // a long list its time at every showing.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    SetColor(clWindow);
    SetStyle(ComboStyle::DropDown);
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        // An editable box reports through its edit's textChanged, connected in SetStyle; firing
        // here as well would give two OnChange for one choice.
        if (!isEditable() && !filling_) Fire(OnChange, this);
    });
    // Qt sends activated for choices of the user, not for setCurrentIndex, so userChanged_ does
    // not get set by code that moves the index.
    connect(this, &QComboBox::activated, this, [this] {
        if (!CanChangeText() || readOnly_) return;
        userChanged_ = true;
    });
}

ComboBox::~ComboBox() = default;

void ComboBox::SetStyle(ComboStyle style) {
    style_ = style;
    // Read first, since setEditable creates or removes the inner edit that holds the text.
    const QString text = Text();
    setEditable(style == ComboStyle::DropDown);
    if (QLineEdit* edit = lineEdit()) {
        // Otherwise Qt would add a typed text to the list on Enter, and its completer would extend
        // the text while it is being typed.
        setInsertPolicy(QComboBox::NoInsert);
        setCompleter(nullptr);
        edit->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
        connect(edit, &QLineEdit::textChanged, this, [this] {
            if (!filling_) Fire(OnChange, this);
        });
        connect(edit, &QLineEdit::textEdited, this, [this] { userChanged_ = true; });
        SetTextSilently(text);
    }
    // A newly created edit does not know the read-only state yet.
    UpdateReadOnly();
}

QString ComboBox::Text() const { return currentText(); }

void ComboBox::SetTextSilently(const QString& text) {
    const bool wasFilling = filling_;
    filling_ = true;
    if (isEditable()) {
        // An editable box looks for an exact match and keeps an unknown text with index -1; a
        // plain list ignores case and shows nothing for one. With "Ja" in the list, "ja" stays
        // "ja" without a chosen line in the first, and chooses "Ja" in the second.
        const int index = findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        setCurrentIndex(index);
        // Has to follow setCurrentIndex, which writes the line's text into the edit, or clears it
        // for -1.
        setEditText(text);
    } else {
        setCurrentIndex(findText(text, Qt::MatchFixedString));
    }
    filling_ = wasFilling;
    userChanged_ = false;
}

// Finds the line like SetTextSilently but leaves filling_ alone, so OnChange can run. The change
// comes from code, hence userChanged_ is cleared.
void ComboBox::SetText(const QString& text) {
    if (isEditable()) {
        setCurrentIndex(findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive));
        setEditText(text);
    } else {
        setCurrentIndex(findText(text, Qt::MatchFixedString));
    }
    userChanged_ = false;
}

Strings& ComboBox::Items() { return *items_; }
int ComboBox::ItemIndex() const { return currentIndex(); }

void ComboBox::SetItemIndex(int index) {
    const bool wasFilling = filling_;
    // Moves an editable box without OnChange, while a plain list reports the new index through
    // currentIndexChanged.
    filling_ = isEditable();
    setCurrentIndex(index);
    filling_ = wasFilling;
    userChanged_ = false;
}

void ComboBox::SetMaxLength(int length) {
    maxLength_ = length;
    if (QLineEdit* edit = lineEdit()) edit->setMaxLength(length > 0 ? length : 32767);
}

// Sorts the present lines and makes later Add calls keep the order; switching it off leaves the
// lines where they are. sorted_ is already set when AddStrings runs, so the lines go in one by
// one, each behind its equals, which preserves the stable order.
void ComboBox::SetSorted(bool sorted) {
    sorted_ = sorted;
    if (!sorted) return;
    QStringList lines = items_->ToStringList();
    std::stable_sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    items_->Clear();
    items_->AddStrings(lines);
}

void ComboBox::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    UpdateReadOnly();
}

void ComboBox::UpdateReadOnly() {
    // A plain list has no inner edit to lock; there the key handlers below refuse the change.
    if (QLineEdit* edit = lineEdit()) edit->setReadOnly(readOnly_ || !CanChangeText());
}

bool ComboBox::KeyDownDefault(Word& key, ShiftState shift) {
    // Choosing another item with the keys changes the text: refused while it may not change.
    const bool chooses = key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT || key == VK_F1 + 3
                         || (shift.Contains(ssAlt) && (key == VK_DOWN || key == VK_UP));
    if (chooses && (readOnly_ || !CanChangeText())) return true;
    // Noted at the key press, before the widget handles it, so handlers run by the resulting
    // change already see it as the user's.
    if (chooses) userChanged_ = true;
    return false;
}

bool ComboBox::KeyPressDefault(QChar& key) {
    // Printable characters and Backspace would alter the text, or pick a line in a plain list.
    // Other keys such as Enter pass even when the box is read-only.
    if (key.isPrint() || key == QLatin1Char('\b')) {
        if (readOnly_ || !CanChangeText()) return true;
    }
    return false;
}

} // namespace platform
