#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The lines of a list box, combo box, radio group or memo, one interface for all of them:
// ListBox1->Items().Add(line), DBMemo1->Lines().Clear().
class Strings {
public:
    virtual ~Strings() = default;

    virtual int Count() const = 0;
    virtual QString Get(int index) const = 0;
    virtual void Put(int index, const QString& text) = 0;
    virtual void Insert(int index, const QString& text) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;
    // Adds at the end, or at its sorted place in a sorted list; returns the index it got.
    virtual int Add(const QString& text);
    // Adds all lines in one change: no repaint per line.
    virtual void AddStrings(const QStringList& lines);
    // Replaces all lines in one change.
    virtual void Assign(const QStringList& lines);
    virtual QStringList ToStringList() const;

    QString operator[](int index) const { return Get(index); }
    // The first line equal to text, ignoring letter case; -1 when there is none.
    int IndexOf(const QString& text) const;
    // All lines joined with CR LF (each line ends with it); setting splits at CR LF or LF.
    QString Text() const;
    void SetText(const QString& text);
};

} // namespace platform
