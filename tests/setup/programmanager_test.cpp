/*
 * Checks the steps from an installer's Program Manager commands to a desktop menu: path
 * translation, quoting of parameters, the files that the commands write, and the DDE conversation
 * that carries them. The fixture's InstallerWorld redirects the XDG folders, so the entries land
 * in the temporary folder and are read back there as raw text. The DDE tests put their own server
 * in place of the desktop menu for the length of a scope, and the last one shows that the menu
 * answers again afterwards.
 */
#include "platform/core/dde.h"
#include "platform/core/files.h"
#include "platform/core/localpaths.h"
#include "platform/core/progman.h"
#include "tests/setup/installerworld.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using namespace testsupport;

TEST(LocalPath, MapsDrivesBackslashesAndTheHomeFolder) {
    const QString home = QDir::homePath();
    struct Case {
        QString text;
        QString path;
    };
    // A drive letter falls away and what follows starts at the root, even without a backslash:
    // "c:tradomo\daten\" gives "/tradomo/daten/". Case and a closing slash are kept, and a
    // relative path stays relative. "~" stands for the home folder alone or before a slash or
    // backslash, so "~anna/x" is left as it is.
    const Case cases[] = {
        {"A:\\", "/"},
        {"C:\\TRADOMO", "/TRADOMO"},
        {"c:tradomo\\daten\\", "/tradomo/daten/"},
        {"~/tradomo", home + "/tradomo"},
        {"~\\tradomo", home + "/tradomo"},
        {"~", home},
        {"~anna/x", "~anna/x"},
        {"/opt/tradomo/", "/opt/tradomo/"},
        {"daten\\bilder", "daten/bilder"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::LocalPath(c.text), c.path) << c.text.toStdString();
}

TEST(ProgramManagerParameter, QuotesWhatWouldEndOrSplitAParameter) {
    EXPECT_EQ(platform::ProgramManagerParameter("/opt/tradomo/tradomo"), "/opt/tradomo/tradomo");
    // A comma would split the parameter, and ")" or "]" would end it, so the whole is put in
    // quotes. A quote inside is doubled: /a"b/x becomes "/a""b/x".
    EXPECT_EQ(platform::ProgramManagerParameter("/a,b)]/tradomo"), "\"/a,b)]/tradomo\"");
    EXPECT_EQ(platform::ProgramManagerParameter("/a\"b/x"), "\"/a\"\"b/x\"");
}

class ProgramManagerTest : public ::testing::Test {
protected:
    QString Line(const QString& file, const QString& key) const {
        for (const QByteArray& line : FileBytes(file).split('\n'))
            if (line.startsWith(key.toUtf8() + '=')) return QString::fromUtf8(line.mid(key.size() + 1));
        return "<none>";
    }
    InstallerWorld world;
};

TEST_F(ProgramManagerTest, GroupAndItemBecomeAMenuFolderWithAValidDesktopEntry) {
    const QString folder = world.root() + "tradomo/";
    ASSERT_TRUE(platform::ExecuteProgramManagerCommands("[CREATEGROUP (Tradomo,Tradomo)]\r\n[ADDITEM (" + folder +
                                                        "tradomo,Tradomo,,)]\r\n"));
    // The names of group and item appear in lower case in the file names, while the Name entries
    // keep their spelling.
    const QString item = world.root() + "data/applications/progman-tradomo-tradomo.desktop";
    const QString directory = world.root() + "data/desktop-directories/progman-tradomo.directory";
    const QString menu = world.root() + "config/menus/applications-merged/progman-tradomo.menu";
    EXPECT_EQ(platform::ProgramItemFile("Tradomo", "Tradomo"), item);
    EXPECT_EQ(Line(item, "Exec"), "\"" + folder + "tradomo\"");
    // The working folder is the program's folder without the closing slash. The program itself
    // does not exist in this test; the entry is written all the same.
    EXPECT_EQ(Line(item, "Path"), world.root() + "tradomo");
    EXPECT_EQ(Line(item, "Name"), "Tradomo");
    EXPECT_EQ(Line(directory, "Name"), "Tradomo");
    const QString menuText = QString::fromUtf8(FileBytes(menu));
    EXPECT_TRUE(menuText.contains("<Name>Tradomo</Name>")) << menuText.toStdString();
    EXPECT_TRUE(menuText.contains("<Directory>progman-tradomo.directory</Directory>"));
    EXPECT_TRUE(menuText.contains("<Category>X-Progman-tradomo</Category>"));
    for (const QString& file : {item, directory}) {
        QString output;
        EXPECT_TRUE(DesktopFileValid(file, &output)) << output.toStdString();
    }
}

TEST_F(ProgramManagerTest, AFolderWithSpecialCharactersStaysOneProgramPath) {
    // The name holds what the Exec rules treat specially: a blank, quotes, "$", "%" and a
    // backslash. ProgramManagerParameter() must protect it first, or its quotes would upset the
    // command.
    const QString program = world.root() + "a \"b\" $c 100% \\d/tradomo";
    ASSERT_TRUE(platform::ExecuteProgramManagerCommands("[CREATEGROUP(Tradomo)][ADDITEM(" +
                                                        platform::ProgramManagerParameter(program) + ",Tradomo)]"));
    const QString item = platform::ProgramItemFile("Tradomo", "Tradomo");
    // Inside the quotes " $ \ get a backslash and % is doubled; then every backslash of the value is doubled.
    EXPECT_EQ(Line(item, "Exec"), "\"" + world.root() + "a \\\\\"b\\\\\" \\\\$c 100%% \\\\\\\\d/tradomo\"");
    QString output;
    EXPECT_TRUE(DesktopFileValid(item, &output)) << output.toStdString();
}

TEST_F(ProgramManagerTest, UnknownOrMalformedCommandsFailAndItemsNeedAGroup) {
    // In turn: an unknown command, a missing closing bracket, a missing opening bracket, an empty
    // group name, an item without a group before it, and a quote left open.
    const char* bad[] = {
        "[DELETEGROUP (Tradomo)]",
        "[CREATEGROUP (Tradomo,Tradomo)",
        "CREATEGROUP (Tradomo)",
        "[CREATEGROUP ()]",
        "[ADDITEM (/x/tradomo,Tradomo,,)]",
        "[CREATEGROUP (\"Trad]",
    };
    for (const char* commands : bad) EXPECT_FALSE(platform::ExecuteProgramManagerCommands(commands)) << commands;
    // A refused ADDITEM must leave nothing behind, not even the folder for the entries.
    EXPECT_FALSE(Exists(world.root() + "data/applications"));
}

TEST_F(ProgramManagerTest, AnUnwritableMenuFolderFails) {
    // A plain file stands where the data folder belongs, so no folder can be made below it,
    // whatever rights the user running the test has.
    platform::WriteFileAtomically(world.root() + "data", "keine Ordner");
    EXPECT_FALSE(platform::ExecuteProgramManagerCommands("[CREATEGROUP (Tradomo,Tradomo)]"));
}

TEST(DdeClientConv, SendsTheLinesAsOneTransactionToTheServerOfTheService) {
    QStringList received;
    // The handler notes topic and text with "|" between them; the empty topic used below makes the
    // entry start with "|".
    const platform::ScopedDdeServer server("PROGMAN", [&](const QString& topic, const QString& text) {
        received.append(topic + "|" + text);
        return true;
    });
    platform::DdeClientConv conversation;
    EXPECT_FALSE(conversation.ExecuteMacroLines({"[x()]"}, true));   // no link yet
    EXPECT_FALSE(conversation.SetLink("winword", ""));
    // The server was registered as "PROGMAN", so this also shows that case does not matter in a
    // service name.
    ASSERT_TRUE(conversation.SetLink("progman", ""));
    EXPECT_TRUE(conversation.ExecuteMacroLines({"[A()]", "[B()]"}, true));
    conversation.CloseLink();
    EXPECT_FALSE(conversation.Linked());
    // Two lines arrive as one text, each closed by CR LF. The single entry also proves that the
    // attempt before the link sent nothing.
    EXPECT_EQ(received, QStringList({"|[A()]\r\n[B()]\r\n"}));
}

TEST(DdeClientConv, AServerTakenAwayAnswersNoLink) {
    {
        // An empty handler takes the service away while this object lives. The inner block ends
        // that before the last check.
        const platform::ScopedDdeServer none("progman", {});
        EXPECT_FALSE(platform::DdeClientConv().SetLink("progman", ""));
    }
    EXPECT_TRUE(platform::DdeClientConv().SetLink("progman", ""));   // the desktop menu again
}

} // namespace
