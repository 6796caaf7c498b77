// The text windows, the find window and the header form as a surveyor uses them.
// Qt's widgets first: on Windows they bring <windows.h>, whose MessageBox
// macro must rename the host's member in every header alike.
#include <QtWidgets>
#include <string_view>

#include "core/host.h"
#include "core/messages.h"
#include "core/tcvn3.h"
#include "products/reports.h"
#include "run/run.h"
#include "support.h"
#include "ui/nhapsdo.h"
#include "ui/timthay.h"

using namespace kavu;
using namespace kavu::ui;
using namespace kavu::ui::test;

namespace {

// A station on KC1 whose orientation distance to KC2 is 6 cm off (line 5),
// and a detail point that happens to be named KC1 (line 7, a tab after it).
const QByteArray kBook =
    "TR KC1 1000 1000 10\r\nTR KC2 900 1000 12\r\nTR KC1 1.5\r\nDKD KC2\r\n"
    "X1 0 100.06 900000 1.5 KC2\r\nP1 900000 10 900000 1.5\r\nKC1\t1800000 10 900000 1.5\r\n";

// The run of the book in the desk's folder: the field-book line of each line
// of the error report it writes beside it.
std::vector<std::uint32_t> RunBook(const Desk& desk) {
  RunOptions st;
  st.file = desk.path("job.asc").toStdString();
  st.seed = 1;
  QuietHost host;
  return ErrorReportBookLines(ComputeJob(st, host).survey);
}

// A find window on one text box, the given text selected, answered by a
// person; presses its buttons in turn: f "Tìm tiếp", r "Thay thế", a "Thay
// tất cả", and ticks c "match case" and w "whole words".
struct Bench {
  Person person;
  Asker ask;
  QPlainTextEdit text;
  Timthay find{ask, [this](int) { return &text; }};

  Bench(const char* content, const char* needle, int start, int length, const char* presses,
        const char* replacement = "X") {
    ask.setHook(person.hook());
    text.setPlainText(Q(content));
    find.open(1);
    QTextCursor cursor = text.textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    text.setTextCursor(cursor);
    Child<QLineEdit>(find, "txttim")->setText(Q(needle));
    Child<QLineEdit>(find, "txtthay")->setText(Q(replacement));
    for (const char key : std::string_view(presses))
      if (key == 'c' || key == 'w')  // match case, whole words
        Child<QCheckBox>(find, key == 'c' ? "chon2" : "chon1")->setChecked(true);
      else
        Child<QPushButton>(find, key == 'f' ? "tim" : key == 'r' ? "thay1" : "thay2")->click();
  }
  int selStart() const { return text.textCursor().selectionStart(); }
  int selLength() const { return text.textCursor().selectionEnd() - selStart(); }
};

}  // namespace

class EditorTest : public QObject {
  Q_OBJECT

  QTemporaryDir store_;

 private slots:
  void init() { UseScratchSettings(store_); }

  void savesKeepEveryByteAndABackup() {
    // "TR Ba Đình" in TCVN3: Đ is 0xA7, ì 0xD7; lone CRs end lines too.
    QCOMPARE(DecodeForScreen("TR Ba \xA7\xD7nh\r\nx\ry"), Q("TR Ba Đình\nx\ny"));
    // Every byte but the line ends (0xA0, the no-break space, among them).
    QByteArray bytes;
    for (int b = 1; b < 256; ++b) {
      if (b != '\r' && b != '\n') bytes.append(static_cast<char>(b));
      if (b % 32 == 0) bytes.append("\r\n");
    }
    bytes.append("\r\n");
    const QByteArray report = "report\r\n" + bytes;
    Editing desk({{"job1.asc", bytes}, {"job2.asc", "two\r\n"}, {"job1.err", report}}, "job1.asc");
    desk.press(desk.w.editor(), "ghi");  // saved unchanged: byte for byte the same
    QVERIFY(desk.told().text == Q(kOverwrite) && desk.told().defaultNo &&
            desk.read("job1.asc") == bytes);
    // An edit, another file clicked meanwhile: the file opened gets it, with
    // its last line ended; the backup holds the first save.
    desk.click("job2.asc");
    const QByteArray saved = "TR Ba \xA7\xD7nh 1.50\r\nDKD DC02\r\n";
    // No to the second leaves the file as it is.
    for (const auto& [text, answer] : {std::pair(Q("TR Ba Đình 1.50\nDKD DC02"), MsgAnswer::Yes),
                                       std::pair(QStringLiteral("gone"), MsgAnswer::No)}) {
      desk.person.answers = {answer};
      desk.save(text);
      QCOMPARE(std::pair(desk.read("job1.asc"), desk.read("job1.bak")), std::pair(saved, bytes));
    }
    // The viewer's backup keeps the whole name, beside the editor's.
    desk.view("job1.err");
    desk.press(desk.w.viewer(), "ghixem");
    QCOMPARE((std::array{desk.read("job1.err"), desk.read("job1.err.bak"), desk.read("job1.bak")}),
             (std::array{report, report, bytes}));
  }

  // A backup opened in the editor keeps its old content; a save that cannot
  // be made (its scratch name taken by a folder) leaves the files.
  void backupsOfBackupsAndSavesThatCannotBeMade() {
    Editing desk({{"job1.bak", "old\r\n"}}, "job1.bak");
    const auto files = [&] { return std::pair(desk.read("job1.bak"), desk.read("job1.bak.bak")); };
    const auto kept = std::pair(QByteArray("new\r\n"), QByteArray("old\r\n"));
    desk.save(QStringLiteral("new"));
    QCOMPARE(files(), kept);
    QVERIFY(QDir(desk.work.path()).mkpath("job1.bak.kavu-new/keep"));
    desk.save(QStringLiteral("newer"));
    QVERIFY(desk.told().icon == MsgIcon::Critical &&
            desk.told().text.startsWith(Q(msg::kCannotWrite)) && files() == kept);
  }

  // Esc, the Thoat button, the close box, the program's exit; each answer.
  void unsavedEditsAreNeverDroppedUnasked() {
    for (int k = 0; k < 24; ++k) {
      const bool viewer = k >= 12;
      const int way = k / 3 % 4;
      const MsgAnswer answer = std::array{MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel}[k % 3];
      Editing desk({{"job1.asc", "book\r\n"}, {"job1.err", "report\r\n"}}, "job1.asc");
      TextWindow& window = desk.window(viewer, "job1.err");
      const char* name = viewer ? "job1.err" : "job1.asc";
      window.findChild<QPlainTextEdit*>()->appendPlainText(QStringLiteral("edited"));
      desk.person.answers = {answer};
      if (way == 3) desk.person.answers.push_front(MsgAnswer::Yes);  // the program's own question
      const QByteArray before = desk.read(name), what = QByteArray::number(k);
      if (way == 0) QTest::keyClick(&window, Qt::Key_Escape);
      if (way == 1) desk.press(window, "thoat");
      if (way == 2) window.close();
      if (way == 3) desk.press(desk.w, "thoat");
      const QString question = Q(kSaveChanges) + Native(desk.path(name)) + "?";
      QVERIFY2(!desk.person.asked.empty() && desk.person.asked.back().text == question, what);
      const bool stays = answer == MsgAnswer::Cancel;
      QVERIFY2(window.isVisible() == stays && (way < 3 || desk.ended != stays), what);
      QVERIFY2((desk.read(name) == before) != (answer == MsgAnswer::Yes), what);
    }
  }

  void theTitleMarksUnsavedEdits() {
    for (const bool viewer : {false, true}) {
      Editing desk({{"job1.asc", "TR K1 1.5\r\n"}, {"job1.err", "report\r\n"}}, "job1.asc");
      TextWindow& window = desk.window(viewer, "job1.err");
      auto* box = window.findChild<QPlainTextEdit*>();
      const QString name = Native(desk.path(viewer ? "job1.err" : "job1.asc"));
      const QString caption = Q(viewer ? kMoreAboutFile : kDataOfFile);
      QCOMPARE(window.windowTitle(), caption + name);
      // t types, u undoes, s saves; c and n read the file again, the
      // edits kept (Cancel) or dropped (No).
      for (const char step : std::string_view("tutstcn")) {
        if (step == 't') box->insertPlainText(QStringLiteral("x"));
        if (step == 'u') box->undo();
        if (step == 's') desk.press(window, viewer ? "ghixem" : "ghi");
        if (step == 'c' || step == 'n') {
          desk.person.answers = {step == 'c' ? MsgAnswer::Cancel : MsgAnswer::No};
          viewer ? desk.view("job1.err") : desk.press(desk.w, "suasolieu");
        }
        const bool edited = step == 't' || step == 'c';
        const char what[] = {step, viewer ? 'v' : 'e', 0};
        QVERIFY2(window.hasUnsavedEdits() == edited, what);
        QCOMPARE(window.windowTitle(), caption + (edited ? "*" : "") + name);
      }
      QCOMPARE(desk.read(viewer ? "job1.err" : "job1.asc"),
               QByteArray(viewer ? "xreport\r\n" : "xTR K1 1.5\r\n"));
    }
  }

  // The report's line opens the record the run's map gives for it (line 5);
  // without the map, or once the report shown is not the one the run wrote,
  // the first record of the point named (line 7).
  void aReportLineOpensTheRecordItConcerns() {
    enum How { AsWritten, NoMap, EditedHere, SavedSince, ShownBeforeTheRun, ClosedBeforeTheRun };
    for (const How how :
         {AsWritten, NoMap, EditedHere, SavedSince, ShownBeforeTheRun, ClosedBeforeTheRun}) {
      const int line = how == AsWritten || how == ShownBeforeTheRun ? 5 : 7;
      Editing desk({{"job.asc", kBook}, {"other.asc", "x\r\n"}}, "other.asc");
      std::vector<std::uint32_t> lines = RunBook(desk);
      const QString report = desk.path("job.err");
      // A report of an earlier run shown, then the run writes its own: the
      // viewer shows it, or when shown again holds the earlier one.
      const bool earlier = how == ShownBeforeTheRun || how == ClosedBeforeTheRun;
      if (earlier) desk.write("job.err", desk.read("job.err") + "Diem Q x\r\n");
      desk.view("job.err");
      if (how == ClosedBeforeTheRun) desk.w.viewer().close();
      if (earlier) lines = RunBook(desk);
      Xem& viewer = desk.w.viewer();
      QPlainTextEdit* text = viewer.txtxem();
      if (how != NoMap) viewer.setRunReport(report, lines);
      if (how == ClosedBeforeTheRun) viewer.show();
      QVERIFY(how != ShownBeforeTheRun || !text->toPlainText().contains(QStringLiteral("Diem Q")));
      if (how == EditedHere) QTextCursor(text->document()).insertText(QStringLiteral("\n"));
      if (how == SavedSince) {
        text->appendPlainText(QStringLiteral("checked"));
        desk.press(viewer, "ghixem");
      }
      const QTextCursor tram =
          text->document()->find(QRegularExpression(QStringLiteral("^Tram KC1")));
      QVERIFY2(tram.blockNumber() > 0, qPrintable(text->toPlainText()));
      QTest::mouseDClick(text->viewport(), Qt::LeftButton, {}, text->cursorRect(tram).center());
      // The whole line selected from its start pins the line.
      const QTextCursor at = desk.w.editor().txtsuasl()->textCursor();
      const QTextBlock block = at.document()->findBlockByNumber(line - 1);
      QCOMPARE(std::tuple(how, desk.w.editor().file(), at.selectedText(), at.selectionStart()),
               std::tuple(how, Native(desk.path("job.asc")), block.text(), block.position()));
    }
  }

  void keysAndLineNumbers() {
    QByteArray book;
    for (int i = 1; i <= 120; ++i)
      book += "P" + QByteArray::number(i) + " 0 10.000 0900000 1.50\r\n";
    Editing desk({{"job1.asc", book}}, "job1.asc");
    Suasl& editor = desk.w.editor();
    editor.resize(560, 420);
    editor.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    QTest::keyClick(editor.txtsuasl(), Qt::Key_F, Qt::ControlModifier);
    Child<QLineEdit>(desk.w.finder(), "txttim")->setText(QStringLiteral("P12 "));
    QTest::keyClick(editor.txtsuasl(), Qt::Key_F3);
    editor.txtsuasl()->insertPlainText(QStringLiteral("P12a "));
    QTest::keyClick(editor.txtsuasl(), Qt::Key_S, Qt::ControlModifier);
    editor.txtsuasl()->centerCursor();
    QVERIFY(desk.read("job1.asc").contains("\r\nP12a 0 10.000") &&
            Snap(editor, "kavu-editor-line-numbers.png"));
  }

  // Find searches from one past the selection's start; replace works on the
  // match the user sees; replace all from the caret on, in one step of undo.
  void findAndReplace() {
    struct Case {
      const char *text, *needle;
      int start, length;  // the selection before
      const char *presses, *result;
      int selStart, selLength;                  // the selection after
      const char *told = nullptr, *with = "X";  // the message shown, the replacement
    };
    for (const Case& c : {
             Case{"abc abc", "abc", 0, 0, "f", "abc abc", 4, 3},
             Case{"xaaa", "aa", 1, 2, "f", "xaaa", 2, 2},
             Case{"x ĐƯỜNG làng", "đường", 0, 0, "f", "x ĐƯỜNG làng", 2, 5},  // case folded
             Case{"x ABC", "abc", 0, 0, "cf", "x ABC", 0, 0},                 // unless asked
             Case{"abc abc", "abc", 5, 0, "f", "abc abc", 0, 0},
             Case{"x concat cat", "cat", 0, 0, "wf", "x concat cat", 9, 3},  // whole words
             Case{"a-a-a", "a", 0, 0, "rr", "X-a-a", 2, 1},
             Case{"abc abc", "abc", 0, 0, "fr", "abc X", 5, 0},
             Case{"abc abc", "abc", 1, 2, "r", "abc abc", 4, 3},  // no match selected
             Case{"aab", "a", 0, 1, "r", "ab", 0, 1, nullptr, ""},
             Case{"a-a-a", "a", 2, 1, "a", "a-X-X", 5, 0, "Đã thay 2 chỗ."},
             Case{"Đường ĐƯỜNG", "đường", 0, 0, "a", "X X", 3, 0, "Đã thay 2 chỗ."},
             Case{"abc abc", "abc", 5, 0, "a", "abc abc", 5, 0, "Không tìm thấy chỗ nào để thay."},
         }) {
      Bench bench(c.text, c.needle, c.start, c.length, c.presses, c.with);
      QCOMPARE(std::tuple(bench.text.toPlainText(), bench.selStart(), bench.selLength()),
               std::tuple(Q(c.result), c.selStart, c.selLength));
      if (c.told != nullptr)
        QVERIFY(bench.person.asked.size() == 1 && bench.person.asked[0].text == Q(c.told) &&
                bench.find.isVisible());
    }
    Bench all("aa-a", "a", 0, 0, "a", "bb");
    const QString replaced = all.text.toPlainText();
    all.text.undo();
    QCOMPARE(std::pair(replaced, all.text.toPlainText()), std::pair(Q("bbbb-bb"), Q("aa-a")));
  }

  // A letter with its marks typed apart counted once; typing stops at the most.
  void theHeaderFormCountsWhatTheSketchPrints() {
    Desk desk;
    QVERIFY(desk.example());
    Child<QCheckBox>(desk.w, "fsdo")->click();  // grayed -> ticked opens the form
    Nhapsdo& form = desk.w.headerForm();
    const struct {
      const char* box;
      QString typed, holds;
      const char* count;
    } cases[] = {
        {"nhap5", Q("Nguyễn Văn An"), Q("Nguyễn Văn An"), "13/16"},
        {"nhap6", Q("Tra\u0302\u0300n"), Q("Tra\u0302\u0300n"), "4/17"},  // "Trần"
        {"nhap7", Q("12/05/2004 sáng"), Q("12/05/2004"), "10/10"},
        {"nhap2", QString(), QString(), "0/6"},
        {"nhap3", QString(50, 'z'), QString(18, 'z'), "18/18"},
        {"nhap5", QString(50, 'x'), QString(16, 'x'), "16/16"},
        {"nhap6", QString(50, 'y'), QString(17, 'y'), "17/17"},
    };
    for (const auto& c : cases) {
      auto* box = Child<QLineEdit>(form, c.box);
      box->clear();
      for (const QChar typed : c.typed) box->insert(typed);  // a key at a time
      const QString count = QStringLiteral("dem") + QLatin1String(c.box).mid(4);
      QCOMPARE(std::pair(box->text(), Child<QLabel>(form, qPrintable(count))->text()),
               std::pair(c.holds, QString::fromLatin1(c.count)));
    }
    desk.press(form, "nhap");
    desk.press(desk.w, "tinh");
    const QByteArray sketch = desk.read("job1.sdo");
    for (const char* line :
         {"1. Máy đo: zzzzzzzzzzzzzzzzzz Số máy: ",
          "2. Người đo: xxxxxxxxxxxxxxxx Người ghi: yyyyyyyyyyyyyyyyy Ngày đo:12/05/2004\r\n"})
      QVERIFY2(sketch.contains(QByteArray::fromStdString(Utf8ToTcvn3(line))), line);

    // Esc on the form keeps what was typed for the sketch's header.
    const std::size_t asked = desk.person.asked.size();
    form.showForm();
    auto* surveyor = Child<QLineEdit>(form, "nhap5");
    surveyor->setText(Q("Lê Văn Tám"));
    QTest::keyClick(surveyor, Qt::Key_Escape);
    QVERIFY(!form.isVisible() && desk.person.asked.size() == asked && !desk.ended);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!desk.w.headerFormLoaded() && Stored("NhapSDO5") == Q("Lê Văn Tám"));
    QCOMPARE(Child<QLineEdit>(desk.w.headerForm(), "nhap5")->text(), Q("Lê Văn Tám"));
  }
};

QTEST_MAIN(EditorTest)
#include "editor_test.moc"
