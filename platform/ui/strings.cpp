/*
 * Builds the list operations that the line controls share from the virtual Count, Get, Insert and
 * Clear. SetText runs through Assign, AddStrings and Add down to Insert, so a control that
 * overrides one of these changes the steps above it too.
 */
#include "platform/ui/strings.h"

namespace platform {

int Strings::Add(const QString& text) {
    const int index = Count();
    Insert(index, text);
    return index;
}

void Strings::AddStrings(const QStringList& lines) {
    for (const QString& line : lines) Add(line);
}

void Strings::Assign(const QStringList& lines) {
    Clear();
    AddStrings(lines);
}

QStringList Strings::ToStringList() const {
    QStringList lines;
    const int count = Count();
    lines.reserve(count);
    for (int i = 0; i < count; ++i) lines.append(Get(i));
    return lines;
}

int Strings::IndexOf(const QString& text) const {
    const int count = Count();
    for (int i = 0; i < count; ++i)
        if (Get(i).compare(text, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString Strings::Text() const {
    QString text;
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        text += Get(i);
        text += QStringLiteral("\r\n");
    }
    return text;
}

void Strings::SetText(const QString& text) {
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = normal.split(QLatin1Char('\n'));
    // The empty piece after a final line break is no line: "a\nb\n" splits into "a", "b" and "",
    // and two lines remain.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    Assign(lines);
}

} // namespace platform
