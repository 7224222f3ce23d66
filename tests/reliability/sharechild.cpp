// A second program on the data folder given, for the two-program test: it runs the commands given
// after the folder and then one command a line from its standard input, each answered by one line
// ("ok", "ok <value>" or "error <message>") once it is done.
//   open T | find T KEY | edit T KEY FIELD VALUE | set T FIELD VALUE | post T | delete T KEY
//   read T KEY FIELD
//   append T KEYFIELD FIRST COUNT FIELD TEXT   (appends COUNT records keyed FIRST, FIRST+1, ...)
//   begin | commit | busy MS | quit
#include "platform/core/errors.h"
#include "platform/db/table.h"

#include <QString>
#include <QStringList>
#include <iostream>
#include <map>
#include <memory>
#include <string>

namespace {

class Program {
public:
    explicit Program(QString folder) : folder_(std::move(folder)) {}

    // The answer to one command; false once it was "quit".
    bool Run(const QStringList& words) {
        try {
            std::cout << Do(words).toStdString() << std::endl;
        } catch (const platform::PlatformError& error) {
            std::cout << "error " << error.what() << std::endl;
        } catch (const std::exception& error) {
            std::cout << "error " << error.what() << std::endl;
        }
        return words.value(0) != QLatin1String("quit");
    }

private:
    QString Do(const QStringList& w) {
        const QString command = w.value(0);
        if (command == QLatin1String("quit")) return QStringLiteral("ok");
        if (command == QLatin1String("busy")) {
            platform::Database::ForFolder(folder_).SetBusyTimeout(w.value(1).toInt());
            return QStringLiteral("ok");
        }
        if (command == QLatin1String("begin")) {
            platform::Database::ForFolder(folder_).StartTransaction();
            return QStringLiteral("ok");
        }
        if (command == QLatin1String("commit")) {
            platform::Database::ForFolder(folder_).Commit();
            return QStringLiteral("ok");
        }
        platform::Table& table = TableNamed(w.value(1));
        if (command == QLatin1String("open")) return QStringLiteral("ok");
        if (command == QLatin1String("find")) return table.FindKey({w.value(2)}) ? QStringLiteral("ok") : QStringLiteral("error not found");
        if (command == QLatin1String("edit")) {
            if (!table.FindKey({w.value(2)})) return QStringLiteral("error not found");
            table.Edit();
            table.FieldByName(w.value(3))->SetAsString(w.value(4));
            return QStringLiteral("ok");
        }
        if (command == QLatin1String("set")) {
            table.FieldByName(w.value(2))->SetAsString(w.value(3));
            return QStringLiteral("ok");
        }
        if (command == QLatin1String("post")) {
            table.Post();
            return QStringLiteral("ok");
        }
        if (command == QLatin1String("delete")) {
            if (!table.FindKey({w.value(2)})) return QStringLiteral("error not found");
            table.Delete();
            return QStringLiteral("ok");
        }
        if (command == QLatin1String("read")) {
            if (!table.FindKey({w.value(2)})) return QStringLiteral("error not found");
            return QStringLiteral("ok ") + table.FieldByName(w.value(3))->AsString();
        }
        if (command == QLatin1String("append")) {
            const int first = w.value(3).toInt();
            const int count = w.value(4).toInt();
            for (int key = first; key < first + count; ++key) {
                table.Append();
                table.FieldByName(w.value(2))->SetAsInteger(key);
                table.FieldByName(w.value(5))->SetAsString(w.value(6));
                table.Post();
            }
            return QStringLiteral("ok");
        }
        return QStringLiteral("error unknown command");
    }

    platform::Table& TableNamed(const QString& name) {
        auto& table = tables_[name];
        if (!table) {
            auto opened = std::make_unique<platform::Table>();
            opened->SetDatabaseName(folder_);
            opened->SetTableName(name);
            opened->Open();
            table = std::move(opened);
        }
        return *table;
    }

    QString folder_;
    std::map<QString, std::unique_ptr<platform::Table>> tables_;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    Program program(QString::fromLocal8Bit(argv[1]));
    QStringList given;
    for (int i = 2; i < argc; ++i) given.append(QString::fromLocal8Bit(argv[i]));
    if (!given.isEmpty() && !program.Run(given)) return 0;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!program.Run(QString::fromStdString(line).split(QLatin1Char(' '), Qt::SkipEmptyParts))) break;
    }
    return 0;
}
