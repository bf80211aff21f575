// The windows around the draw data: the new-draw entry window, the result
// file conversion and the paste box of the draws view.
#include "DrawsWindowTest.h"
#include "TestEnv.h"

#include "app/frmMain.h"
#include "core/Globals.h"
#include "draws/FormCovertZhgFile.h"
#include "draws/FormDialogNeueZiehung.h"
#include "draws/modCovertZhgFile.h"
#include "platform/Modal.h"
#include "platform/TextFile.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StatusBar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <filesystem>

namespace fs = std::filesystem;
namespace test_DrawWindows_cases {
using platform::modal::TestResponder;
using testenv::ReadFile;
using testenv::WriteFile;

namespace {

template <typename T>
T* child(QWidget& w, const QString& name)
{
    T* c = w.findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c;
}

using NewDrawWindow = testenv::ProgramFolderTest;

TEST_F(NewDrawWindow, FieldsCarryTheirClassCaptionsAndResetToZero)
{
    FormDialogNeueZiehung f;
    f.EnsureLoaded();
    EXPECT_EQ(f.windowTitle(), "Neue Ziehung erfassen");
    EXPECT_EQ(child<QLineEdit>(f, "txtDate(0)")->text(), "15.09.2017");
    EXPECT_EQ(child<QLineEdit>(f, "txtDate(1)")->text(), "036/2017");
    EXPECT_EQ(child<QLineEdit>(f, "txtDate(3)")->text(), "036/2017");
    struct Caption {
        const char* name;
        const char* text;
    } captions[] = {{"lblDate(0)", " Ziehungs-Datum"},   {"lblDate(2)", " Ziehungs-Zahlen"},
                    {"lblAnzahl(0)", "1. Rang(5+2) Treffer"}, {"lblAnzahl(2)", "3. Rang(5+0) Treffer"},
                    {"lblAnzahl(3)", "4. Rang(4+2) Treffer"}, {"lblAnzahl(12)", "13. Rang(2+0) Treffer"},
                    {"lblQuote(0)", "1. Rang(5+2) Quote"},    {"lblQuote(6)", "7. Rang(4+0) Quote"}};
    for (const auto& c : captions)
        EXPECT_EQ(child<QLabel>(f, c.name)->text().toStdString(), c.text);

    child<QLineEdit>(f, "txtAnzahl(5)")->setText("17");
    child<QLineEdit>(f, "txtQuote(13)")->setText("9,99");
    child<QLineEdit>(f, "txtDate(0)")->setText("01.01.2020");
    child<QPushButton>(f, "cmdButton(1)")->click();   // stores nothing
    EXPECT_EQ(child<QLineEdit>(f, "txtAnzahl(5)")->text(), "17");
    child<QPushButton>(f, "cmdButton(2)")->click();
    for (int i = 0; i <= 13; ++i) {
        EXPECT_EQ(child<QLineEdit>(f, QString("txtAnzahl(%1)").arg(i))->text(), "0");
        EXPECT_EQ(child<QLineEdit>(f, QString("txtQuote(%1)").arg(i))->text(), "0,00");
    }
    EXPECT_EQ(child<QLineEdit>(f, "txtDate(0)")->text(), "01.01.2020") << "the date fields keep their texts";
    EXPECT_TRUE(fs::is_empty(home()));
}

class ConversionWindow : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
        fs::create_directories(home() + "/Zips");
        ej_ = home() + "/Zips/ej.TXT";
        WriteFile(ej_, "Kopf\r\nx\t5\t3\t2021\t5\t12\t23\t34\t45\t5\t11\tu\t${Jackpot}\t0\trest\r\n");
    }
    void TearDown() override
    {
        ::unsetenv("TIRVO_TEST_LOG");
        ProgramFolderTest::TearDown();
    }
    std::string status(FormCovertZhgFile& f) { return f.StatusBar1->Text(2).toStdString(); }
    std::string ej_;
};

TEST_F(ConversionWindow, OpenConvertsAndSaveCopiesButNeverOverTheResultFile)
{
    FormCovertZhgFile f;
    f.EnsureLoaded();
    TestResponder::Push("cancel");
    f.cmdButton[2]->click();
    EXPECT_FALSE(fs::exists(modCovertZhgFile::Ausgabedatei())) << "a cancelled first open changes nothing";
    EXPECT_EQ(status(f), "");

    TestResponder::Push("open " + ej_);
    f.cmdButton[2]->click();
    EXPECT_EQ(status(f), "Fertig!");
    const std::string line = "94;5.3.2021;05;12;23;34;45;5;11;0;0\r\n";
    EXPECT_EQ(ReadFile(modCovertZhgFile::Ausgabedatei()), line);

    TestResponder::Push("save " + ej_);
    TestResponder::Push("msgbox OK");
    f.cmdButton[1]->click();
    EXPECT_NE(ReadFile(ej_), line) << "the opened result file is refused";

    TestResponder::Push("save " + home() + "/Zips/ej_conv.txt");
    f.cmdButton[1]->click();
    EXPECT_EQ(ReadFile(home() + "/Zips/ej_conv.txt"), line);

    // a failing conversion says so in panel 2
    WriteFile(home() + "/Zips/kaputt.txt", "Kopf\r\nx\t1\t2\r\n");
    TestResponder::Push("open " + home() + "/Zips/kaputt.txt");
    f.cmdButton[2]->click();
    EXPECT_EQ(status(f), "Fehler bei der EuroJackpot-Konvertierung!");
    EXPECT_EQ(ReadFile(modCovertZhgFile::Ausgabedatei()), "");
}

// The paste box of the draws view refuses a text that does not fit before
// any cell or file changes.
class PasteBox : public testenv::DrawsWindowTest {
protected:
    void SetUp() override
    {
        DrawsWindowTest::SetUp();
        WriteFile(home() + "/QXZQ2.TXT", ReadFile(std::string(TIRVO_FIXTURES_DIR) + "/draws/QXZQ2.TXT"));
    }
};

TEST_F(PasteBox, RefusedTextLeavesGridAndFilesAlone)
{
    f_ = std::make_unique<frmMain>("");
    f_->resize(1200, 700);
    f_->show();
    f_->mnuZiehungen_Click();
    const std::string text = ReadFile(home() + "/QXZQ2.TXT");
    const std::string records = ReadFile(gZiehungsDatei);
    const int r = mainwin::ZQGrid(*f_)->Rows();
    const QString before = mainwin::ZQGrid(*f_)->CellText(r, 3);
    struct Case {
        const char* what;
        const char* paste;
        const char* message;
    } cases[] = {
        {"empty box", "  \n ", "Keine Daten zum Einfügen vorhanden!"},
        {"six numbers", "1 2 3 4 5 6\n", "Fehler beim Einfügen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(tmp("modal.log"));
        mainwin::txtPaste(*f_)->show();
        mainwin::txtPaste(*f_)->setPlainText(c.paste);
        TestResponder::Push("msgbox OK");
        mainwin::cmdPaste(*f_)->click();
        EXPECT_NE(ReadFile(tmp("modal.log")).find(c.message), std::string::npos) << ReadFile(tmp("modal.log"));
        EXPECT_EQ(mainwin::ZQGrid(*f_)->CellText(r, 3), before);
        EXPECT_EQ(ReadFile(home() + "/QXZQ2.TXT"), text);
        EXPECT_EQ(ReadFile(gZiehungsDatei), records);
    }
}

} // namespace

} // namespace test_DrawWindows_cases
