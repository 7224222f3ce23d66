/*
 * Turns the lines of the menu file into entries and maps command codes to handlers by searching
 * one table. Both ways of parsing feed MenuParser line by line and then take its entries; reading
 * from disk can also pass a callback, which gets each entry before the next line is read.
 */
#include "formats/menufile.h"

#include "platform/core/convert.h"
#include "platform/core/files.h"

namespace {

// Reads lines one at a time and keeps the group counting between them.
class MenuParser {
public:
    // Only a reference is kept, so the function must outlive the parser; this is why
    // ParseMenuLines has a named empty one.
    explicit MenuParser(const std::function<void(const MenuEntry&)>& onEntry) : onEntry_(onEntry) {}

    void Line(const QString& line) {
        if (line.isEmpty()) {
            // Each empty line counts, so two in a row leave a top item without entries.
            ++group_;
            return;
        }
        const qsizetype firstComma = line.indexOf(u',');
        if (firstComma < 0) return;
        const std::int16_t code = platform::MenuStrToInt(line.left(firstComma));
        const QString rest = line.mid(firstComma + 1);
        std::int16_t number = 0;
        QString caption;
        const qsizetype secondComma = rest.indexOf(u',');
        if (secondComma >= 0) {
            number = platform::MenuStrToInt(rest.left(secondComma));
            caption = rest.mid(secondComma + 1);
        }
        if (group_ != lastGroup_) {
            position_ = 0;
            lastGroup_ = group_;
        }
        // A line with one comma has number 0 and gives no entry, nor does a line after the fifth
        // group; such lines take up no position. 101,1,A as the first line becomes group 1,
        // position 0, code 101, caption A.
        if (group_ >= 1 && group_ <= MenuGroupCount && number != 0) {
            MenuEntry entry{group_, position_, code, caption};
            ++position_;
            entries_.push_back(entry);
            if (onEntry_) onEntry_(entry);
        }
    }

    std::vector<MenuEntry> Take() { return std::move(entries_); }

private:
    const std::function<void(const MenuEntry&)>& onEntry_;
    std::vector<MenuEntry> entries_;
    int group_ = 1;
    int lastGroup_ = 0;
    int position_ = 0;
};

} // namespace

std::optional<MenuCommand> CommandForCode(std::int16_t code) {
    for (const MenuCommandCode& entry : MenuCommandCodes)
        if (entry.code == code) return entry.command;
    return std::nullopt;
}

const char* HandlerName(MenuCommand command) {
    for (const MenuCommandCode& entry : MenuCommandCodes)
        if (entry.command == command) return entry.handler;
    return "";
}

std::vector<MenuEntry> ParseMenuLines(const std::vector<QString>& lines) {
    const std::function<void(const MenuEntry&)> none;
    MenuParser parser(none);
    for (const QString& line : lines) parser.Line(line);
    return parser.Take();
}

std::vector<MenuEntry> ReadMenuFile(const QString& programFolder, const std::function<void(const MenuEntry&)>& onEntry) {
    platform::TextFileReader reader(platform::ResolveFile(programFolder, QString::fromLatin1(MenuFileName)));
    MenuParser parser(onEntry);
    while (!reader.Eof()) parser.Line(reader.ReadLine());
    return parser.Take();
}

void WriteMenuFile(const QString& programFolder, const QStringList& lines) {
    platform::WriteTextFile(platform::ResolveFile(programFolder, QString::fromLatin1(MenuFileName)), lines);
}
