// The map window of a run: drawing, pictures, clicks, save dialogs, keys, sketch pages.
#include <QProcess>
#include <QStandardPaths>
#include <cmath>
#include <map>

#include "core/tcvn3.h"
#include "support.h"
#include "ui/map_window.h"
#include "ui/sketch_pdf.h"

using namespace kavu;
using namespace kavu::ui;
using namespace kavu::ui::test;

namespace {

// A station on A oriented to B and checked on C, a peg and three detail
// points; the report names the detail point 2 and the peg.
Survey HandMade() {
  Survey s;
  s.control = {{"A", 1000, 2000, {}}, {"B", 1100, 2000, {}}, {"C", 1000, 2100, {}}};
  s.stations = {{s.control[0], s.control[1], 0, 100, s.control[2], {}, 2}};
  const std::string peg = "CP" + Utf8ToTcvn3("đ");
  const std::tuple<std::string, PointKind, double, double> points[] = {
      {"1 0 1 900000 1 10", PointKind::Detail, 1010, 2010},
      {"2 0 1 900000 1", PointKind::Detail, 1020, 1990},
      {"P 0 1 900000 1 " + peg, PointKind::Peg, 990, 2030},
      {"3 0 1 900000 1", PointKind::Detail, 1040, 2050}};
  for (const auto& [record, kind, x, y] : points) {
    ComputedPoint& point = s.AddPoint(record, kind, x, y);
    point.line = static_cast<std::uint32_t>(s.points.size() + 3);
    point.words = kind == PointKind::Detail && record.size() > 16;  // the code "10"
  }
  s.AddReport("Diem 2            nhap sai phan phut", "2", 5);
  s.AddReport("Diem " + peg + "          nhap sai phan giay", peg, 6);
  return s;
}

bool Red(const QColor& c) { return c.red() > 180 && c.green() < 80 && c.blue() < 80; }
const QString kPng = QStringLiteral("Hình PNG (*.png)"), kSvg = QStringLiteral("Hình SVG (*.svg)"),
              kPdf = QStringLiteral("File PDF (*.pdf)");

// A field sketch: each station's section with its header lines, the column
// heads and rows detail rows.
QString Sketch(std::initializer_list<std::pair<const char*, int>> stations) {
  QStringList lines;
  for (const auto& [station, rows] : stations) {
    lines << ""
          << "Lược đồ số:01                SO DO CHI TIET"
          << "Điểm trạm đo: " + QString::fromLatin1(station).leftJustified(12) + "    Khu đo: Xã A"
          << QString(77, '=') << "| Điểm |  Khoảng  |   Góc bằng   |"
          << "| mia  |  cách (m)|" << QString(77, '-');
    for (int i = 1; i <= rows; ++i)
      lines << "|" + QString::number(i).leftJustified(5) + " |  1.5 |";
    lines << QString(77, '=');
  }
  return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// The text of a PDF page by page, or nothing without pdftotext.
std::optional<QStringList> PdfPages(const QString& pdf) {
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (pdftotext.isEmpty()) return std::nullopt;
  QProcess text;
  text.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  text.waitForFinished(20000);
  QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'));
  if (pages.back().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

// The map window shown on a survey, its field book and sketch in a folder.
struct Shown {
  QTemporaryDir dir;
  MapWindow map;
  bool exposed = false;
  explicit Shown(Survey survey, const QByteArray& book = {}, const QString& sketch = {}) {
    WriteAll(path("job1.asc"), book);
    if (!sketch.isEmpty()) WriteAll(path("job1.sdo"), Utf8ToTcvn3(sketch.toStdString()).c_str());
    map.setSurvey(std::move(survey), path("job1.asc").toStdString(),
                  sketch.isEmpty() ? "" : path("job1.sdo").toStdString());
    map.resize(640, 560);
    map.show();
    exposed = QTest::qWaitForWindowExposed(&map);
  }
  QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
  QAction* action(const char* name) { return Child<QAction>(map, name); }
  MapCanvas& canvas() { return map.canvas(); }
  // A click on the point at north x, east y.
  void click(double x, double y) {
    QTest::mouseClick(&canvas(), Qt::LeftButton, {}, canvas().view().toDevice(x, y).toPoint());
  }
};

}  // namespace

class MapTest : public QObject {
  Q_OBJECT

  QTemporaryDir store_;

 private slots:
  void init() { UseScratchSettings(store_); }

  // North up and east right at one scale; red where the report points.
  void theDrawingAndItsPictures() {
    Shown shown(HandMade());
    const MapModel& model = shown.canvas().model();
    QStringList items;  // kind name x y red
    const auto n = [](double v) { return QString::number(v); };
    for (const MapItem& i : model.items)
      items << n(static_cast<int>(i.kind)) + ' ' + i.name + ' ' + n(i.x) + ' ' + n(i.y) + ' ' +
                   n(i.flagged);
    QCOMPARE(items, QStringList({"0 A 1000 2000 0", "0 B 1100 2000 0", "0 C 1000 2100 0",
                                 "1 A 1000 2000 0", "3 1 1010 2010 0", "3 2 1020 1990 1",
                                 "2 CPđ 990 2030 1", "3 3 1040 2050 0"}));
    QCOMPARE(model.sights.size(), 2u);  // orientation and check sight
    const MapView whole = FitView(model, kWholeSurveySize);
    const QPointF a = whole.toDevice(1000, 2000), b = whole.toDevice(1100, 2000),
                  c = whole.toDevice(1000, 2100);
    QVERIFY(b.x() == a.x() && b.y() < a.y() && c.y() == a.y());
    QCOMPARE(c.x() - a.x(), a.y() - b.y());

    const QString png = shown.path("view.png"), all = shown.path("all.png"),
                  svg = shown.path("all.svg");
    QVERIFY(shown.map.savePicture(png, false) && shown.map.savePicture(all, true) &&
            shown.map.savePicture(svg, true));
    QCOMPARE(QImage(png).size(), shown.canvas().size());
    QVERIFY(Red(QImage(all).pixelColor(whole.toDevice(1020, 1990).toPoint())));
    const QColor plain = QImage(all).pixelColor(whole.toDevice(1040, 2050).toPoint());
    QVERIFY(plain.lightness() < 60 && !Red(plain));
    QVERIFY(ReadAll(svg).contains("viewBox=\"0 0 1600 1200\"") && ReadAll(svg).contains("CPđ"));
    QVERIFY(!shown.map.savePicture(shown.path("no/such/folder/x.png"), true));

    // Every action's tip says more than its name, with its key; without a
    // sketch there is none to save, and the tip says how to make one.
    for (QAction* act : shown.map.findChildren<QAction*>(Qt::FindDirectChildrenOnly))
      QVERIFY2(act->toolTip().size() > act->iconText().size() + 4 &&
                   act->toolTip().contains(act->shortcut().toString(QKeySequence::NativeText)),
               qPrintable(act->objectName() + ": " + act->toolTip()));
    QVERIFY(!shown.action("saveSketch")->isEnabled() &&
            shown.action("saveSketch")->toolTip().contains(QStringLiteral("Tạo File sổ đo")));
  }

  // An adjusted station's error ellipse at the station, magnified by the
  // factor the legend and the picture state; none for a survey without one,
  // none once hidden.
  void errorEllipsesOfAdjustedStations() {
    // Orange pixels within a square of radius pixels around a point.
    const auto orange = [](const QImage& image, QPointF at, int radius = 40) {
      int count = 0;
      for (int dx = -radius; dx <= radius; ++dx)
        for (int dy = -radius; dy <= radius; ++dy) {
          const QColor c = image.pixelColor(at.toPoint() + QPoint(dx, dy));
          count += c.red() > 180 && c.green() > 70 && c.green() < 170 && c.blue() < 90;
        }
      return count;
    };
    for (const bool some : {false, true}) {
      Survey survey = HandMade();
      // 4 mm by 2 mm, its major axis 30 degrees east of north.
      if (some) survey.adjusted = {{"S7", 1060, 2060, 0.004, 0.002, 30}};
      Shown shown(std::move(survey));
      const MapModel& model = shown.canvas().model();
      // A 110 m survey: the 4 mm axis drawn at no more than 2.2 m.
      QCOMPARE(std::pair(model.ellipses.size(), model.ellipseFactor),
               std::pair(std::size_t{some}, some ? 500.0 : 0.0));
      QCOMPARE(shown.action("ellipses")->isEnabled(), some);
      QCOMPARE(Child<QLabel>(shown.map, "chuthich")->text().contains("Elip sai số x500"), some);
      const QString png = shown.path("all.png"), svg = shown.path("all.svg");
      const auto save = [&] {
        return shown.map.savePicture(png, true) && shown.map.savePicture(svg, true);
      };
      QVERIFY(save());
      const MapView whole = FitView(model, kWholeSurveySize);
      const QPointF station = whole.toDevice(1060, 2060);
      QCOMPARE(orange(QImage(png), station) > 40, some);
      QCOMPARE(ReadAll(svg).contains("Elip sai số x500"), some);
      if (!some) continue;
      // Drawn along its bearing: the end of the major axis (2 m out at 30
      // degrees) is orange, the end of an axis turned a right angle is not.
      const QPointF end =
          whole.toDevice(1060 + 2 * std::cos(M_PI / 6), 2060 + 2 * std::sin(M_PI / 6));
      const QPointF across =
          whole.toDevice(1060 - 2 * std::sin(M_PI / 6), 2060 + 2 * std::cos(M_PI / 6));
      QVERIFY(orange(QImage(png), end, 2) > 0 && orange(QImage(png), across, 2) == 0);
      QVERIFY(Snap(shown.map, "kavu-map-ellipse.png"));
      shown.action("ellipses")->trigger();
      QVERIFY(!shown.canvas().model().showEllipses && save());
      QVERIFY(orange(QImage(png), station) == 0 && !ReadAll(svg).contains("Elip sai số"));
    }
  }

  // The README's example computed with the map ticked: the map opens by itself.
  // (Its sketch as PDF: the save actions and the sketch's pages.)
  void theExampleOnTheMap() {
    Desk desk;
    QVERIFY(desk.example());
    Child<QCheckBox>(desk.w, "fsdo")->setCheckState(Qt::Checked);
    Child<QCheckBox>(desk.w, "ckBando")->setChecked(true);
    QVERIFY(!Child<QPushButton>(desk.w, "bando")->isEnabled());
    desk.w.tinh_Click();
    MapWindow& map = desk.w.mapWindow();
    QVERIFY(map.isVisible());
    const MapModel& model = map.canvas().model();
    std::map<MapKind, int> count;
    for (const MapItem& i : model.items) ++count[i.kind];
    QCOMPARE((std::array{count[MapKind::Station], count[MapKind::Detail], count[MapKind::Peg]}),
             (std::array{4, 100, 2}));
    QCOMPARE(model.sights.size(), 8u);  // every station has a check record
    map.resize(1000, 760);
    QVERIFY(QTest::qWaitForWindowExposed(&map) && Snap(map, "kavu-map-job1.png"));
  }

  // Not a namesake at another station's lines (detail numbers start again at
  // each); a peg stays a peg once a station stood on it, and wins the click.
  void aClickDescribesThePoint() {
    Survey s = HandMade();
    s.AddPoint("2 0 1 900000 1", PointKind::Detail, 1060, 2060).line = 8;
    s.AddReport("Diem 2            nhap sai phan do", "2", 8);
    const SurveyPoint on{std::string(s.Name(s.points[2])), s.points[2].x, s.points[2].y, {}};
    s.control.push_back(on);
    s.stations.push_back({on, s.control[0], 0, 10, std::nullopt, {}, 9});
    const QByteArray record = "2 0751234 10 900000 1.5 " + QByteArray(90, 'x');
    Shown shown(std::move(s), "1\r\n2\r\n3\r\n4\r\n" + record + "\r\n6\r\n7\r\nsecond 2\r\n");
    const auto describe = [&](double x, double y) {
      const MapView& view = shown.canvas().view();
      return shown.map.describe(ItemAt(shown.canvas().model(), view, view.toDevice(x, y)).value());
    };
    const QString first = describe(1020, 1990), second = describe(1060, 2060);
    QVERIFY(first.contains("phan phut") && first.contains(record) && !first.contains("phan do") &&
            !first.contains("second 2"));
    QVERIFY(second.contains("phan do") && second.contains("second 2") &&
            !second.contains("phan phut"));
    shown.click(1020, 1990);
    QCOMPARE(shown.map.details(), first);

    shown.click(990, 2030);
    QVERIFY(shown.map.details().startsWith(QStringLiteral("CPđ  (Cọc phụ, Trạm máy)")));
    QVERIFY(shown.map.describe(0).startsWith(QStringLiteral("A  (Điểm khống chế, Trạm máy)")));
  }

  // Files named after the job with the right extension; the window placed
  // within the screen.
  void namesAndPlaces() {
    const QString proposals[][3] = {{"/d/khu A/job1.asc", "png", "/d/khu A/job1.png"},
                                    {"/d/xa.tan.phu.asc", "pdf", "/d/xa.pdf"},
                                    {"/d/job1", "svg", "/d/job1.svg"},
                                    {"/d/.asc", "png", "/d/.asc.png"},
                                    {"", "png", ""}};
    for (const auto& p : proposals) QCOMPARE(ProposedPath(p[0], p[1]), p[2]);
    const QString typed[][3] = {{"/d/ban do", kSvg, "/d/ban do.svg"},
                                {"/d/ban.PNG", kSvg, "/d/ban.PNG"},
                                {"/d/ban.v2", kPng, "/d/ban.v2.png"},
                                {"/d/ban.", kSvg, "/d/ban.svg"}};
    for (const auto& t : typed) QCOMPARE(WithExtension(t[0], t[1], {kPng, kSvg}), t[2]);
    const QRect places[][2] = {{{100, 100, 1016, 808}, {100, 100, 1016, 808}},
                               {{500, 400, 1016, 808}, {264, 192, 1016, 808}},
                               {{0, 0, 1400, 1100}, {0, 0, 1280, 1000}},
                               {{-50, -20, 300, 200}, {0, 0, 400, 400}}};
    for (const auto& p : places) QCOMPARE(PlaceWithin(p[0], {400, 400}, {0, 0, 1280, 1000}), p[1]);
  }

  void saveActionsProposeTheJobAndAddTheExtension() {
    Shown shown(HandMade(), {}, Sketch({{"A", 3}}));
    const struct {
      const char *action, *proposed, *typed, *saved;
      QString filter, chosen;  // proposed, chosen
      QByteArray starts;
    } steps[] = {{"saveWhole", "job1.png", "ca khu", "ca khu.svg", kPng, kSvg, "<?xml"},
                 {"saveView", "job1.svg", "xem", "xem.png", kSvg, kPng, "\x89PNG"},
                 {"saveView", "job1.png", "xem2.svg", "xem2.svg", kPng, kPng, "<?xml"},
                 {"saveSketch", "job1.pdf", "so do", "so do.pdf", kPdf, kPdf, "%PDF"}};
    for (const auto& step : steps) {
      SaveRequest asked;
      shown.map.setSaveChooser([&](QWidget*, const SaveRequest& request) {
        asked = request;
        return SaveChoice{shown.path(step.typed), step.chosen};
      });
      shown.action(step.action)->trigger();
      QCOMPARE(std::pair(asked.proposed, asked.filter),
               std::pair(shown.path(step.proposed), step.filter));
      QVERIFY2(ReadAll(shown.path(step.saved)).startsWith(step.starts), step.saved);
    }
  }

  // The arrows move the view an eighth of the drawing towards their side.
  void keysZoomAndPan() {
    Shown shown(HandMade());
    shown.map.activateWindow();  // the keys go to the window in front
    QVERIFY(shown.exposed && QTest::qWaitForWindowActive(&shown.map));
    MapCanvas& canvas = shown.canvas();
    const MapView fitted = canvas.view();
    const struct {
      Qt::Key key;
      double scale, north, east;  // times the fitted scale; eighths of the drawing
    } keys[] = {{Qt::Key_Plus, 1.25, 0, 0}, {Qt::Key_Minus, 1, 0, 0}, {Qt::Key_Minus, 0.8, 0, 0},
                {Qt::Key_0, 1, 0, 0},       {Qt::Key_Right, 1, 0, 1}, {Qt::Key_Up, 1, 1, 1},
                {Qt::Key_Left, 1, 1, 0},    {Qt::Key_Down, 1, 0, 0},  {Qt::Key_Equal, 1.25, 0, 0}};
    for (const auto& k : keys) {
      QTest::keyClick(&canvas, k.key);
      const MapView& v = canvas.view();
      const double north = (v.north - fitted.north) * fitted.scale - k.north * canvas.height() / 8,
                   east = (v.east - fitted.east) * fitted.scale - k.east * canvas.width() / 8;
      QVERIFY(std::abs(v.scale / fitted.scale - k.scale) < 1e-9);
      QVERIFY(std::abs(north) < 1e-6 && std::abs(east) < 1e-6);
    }
  }

  // A station longer than a page goes on under its name and "(tiếp)".
  void longStationsGoOnUnderTheirNameOnNumberedPages() {
    const QString sketch = Sketch({{"DC01", 20}, {"CP1", 2}});  // 27 and 9 lines
    const struct {
      int perPage;
      QList<int> sizes;  // lines per page
    } layouts[] = {{40, {27, 9}}, {12, {12, 12, 12, 6, 9}}, {25, {25, 7, 9}}};
    const QString goesOn = QStringLiteral("Điểm trạm đo: DC01 (tiếp)");
    for (const auto& l : layouts) {
      const std::vector<QStringList> pages = SketchPages(sketch, l.perPage);
      QList<int> sizes;
      for (const QStringList& page : pages) sizes << static_cast<int>(page.size());
      QCOMPARE(sizes, l.sizes);
      for (std::size_t i = 1; i + 1 < pages.size(); ++i)
        QCOMPARE(pages[i].mid(0, 5), QStringList({goesOn}) + pages[0].mid(2, 4));
    }

    QTemporaryDir dir;
    const QString pdf = dir.filePath("so do.pdf");
    QVERIFY(SaveSketchPdf(Sketch({{"DC01", 150}, {"CP1", 5}}), pdf));
    const auto pages = PdfPages(pdf);
    if (!pages) QSKIP("pdftotext (poppler-utils) is not installed");
    QVERIFY(pages->size() >= 4);
    for (qsizetype i = 0; i < pages->size(); ++i) {
      const QString& page = (*pages)[i];
      const bool last = i + 1 == pages->size();  // CP1's
      QVERIFY(page.trimmed().endsWith(QStringLiteral("Trang %1/%2").arg(i + 1).arg(pages->size())));
      QCOMPARE(page.contains(goesOn), i > 0 && !last);
      QCOMPARE(page.contains(QStringLiteral("Điểm trạm đo: CP1")), last);
    }
  }
};

QTEST_MAIN(MapTest)
#include "map_test.moc"
