// The SVG writer of the builds without QtSvg, shape by shape.
#include "ui/svg_writer.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QtTest>
#include <functional>
#include <vector>
#ifndef KAVU_OWN_SVG
#include <QSvgRenderer>
#endif

using kavu::ui::WriteSvg;

namespace {

// One drawing checked two ways: the SVG text must hold each fragment, and the SVG rendered back
// (when QtSvg is built) must match the direct painting closely enough.
struct Shape {
  const char* name;
  std::function<void(QPainter&)> paint;
  std::vector<const char*> fragments;  // each must be in the SVG
  // Drawn from the SVG, at most one pixel in this many of those inked may
  // differ from the painting itself (glyphs are placed a fraction of a pixel
  // apart by the two).
  int tolerance = 20;
};

// The expected fragments follow from the pen, brush and font set in each painter callback.
const std::vector<Shape> kShapes = {
    {"dashed line",
     [](QPainter& p) {
       // Qt's dash line repeats 4 units of dash and 2 of gap in pen widths, so width 2 gives the
       // expected dasharray of 8 4.
       p.setPen(QPen(QColor(150, 150, 150), 2, Qt::DashLine));
       p.drawLine(QPointF(10, 10), QPointF(190, 10));
     },
     {"<path d=\"M10 10L190 10\"", "stroke=\"#969696\"", "stroke-width=\"2\"",
      "stroke-dasharray=\"8 4\"", "fill=\"none\""}},
    {"round points",
     [](QPainter& p) {
       p.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap));
       // The fractional x checks that coordinates are written without rounding; the radius 2
       // expected below is half the pen width of 4.
       const QPointF points[] = {{20, 30}, {40.25, 30}};
       p.drawPoints(points, 2);
     },
     {"<circle cx=\"20\" cy=\"30\" r=\"2\" fill=\"#000000\"/>",
      "<circle cx=\"40.25\" cy=\"30\" r=\"2\""}},
    {"filled polygon",
     [](QPainter& p) {
       p.setPen(QPen(Qt::black, 1));
       p.setBrush(Qt::black);
       // QPainter fills polygons odd-even by default, which the expected fill-rule mirrors.
       p.drawPolygon(QPolygonF({{100, 20}, {108, 50}, {100, 44}, {92, 50}}));
     },
     {"M100 20L108 50L100 44L92 50", "fill=\"#000000\" fill-rule=\"evenodd\""}},
    {"circle",
     [](QPainter& p) {
       p.setPen(QPen(QColor(0, 120, 40), 2));
       // Only a cubic curve command is required, since the circle's outline has no single expected
       // text.
       p.drawEllipse(QPointF(170, 40), 9.5, 9.5);
     },
     {"C", "stroke=\"#007828\""}},
    {"white background",
     [](QPainter& p) { p.fillRect(QRectF(0, 60, 200, 10), QColor(0, 60, 200, 128)); },
     {"fill=\"#003cc8\" fill-opacity=\"0.502\"", "stroke=\"none\""}},
    {"red label",
     [](QPainter& p) {
       QFont font(QStringLiteral("DejaVu Sans"));
       font.setPixelSize(12);
       font.setBold(true);
       p.setFont(font);
       p.setPen(QColor(220, 0, 0));
       // The quotes, angle brackets and ampersand must come out as XML entities, and the
       // Vietnamese letters must be kept as they are.
       p.drawText(QPointF(20, 90), QStringLiteral("CPđ <K1> & \"Đồng\""));
     },
     {"font-family=\"DejaVu Sans\" font-size=\"12\" font-weight=\"bold\" fill=\"#dc0000\"",
      ">CPđ &lt;K1&gt; &amp; &quot;Đồng&quot;</text>"},
     3},
};

constexpr QSize kSize(200, 100);

QByteArray Svg(const std::function<void(QPainter&)>& paint) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  // The title is escaped too; an empty result marks a write that failed.
  if (!WriteSvg(buffer, kSize, QStringLiteral("a <test>"), paint)) return {};
  return buffer.data();
}

}  // namespace

class SvgWriterTest : public QObject {
  Q_OBJECT

 private slots:
  // Drawn from the SVG, a shape moved by a pixel or in another colour differs
  // from the painting in too many pixels; antialiased edges in few.
  void eachShapeAsItsElement() {
    for (const Shape& drawn : kShapes) {
      const QByteArray svg = Svg(drawn.paint);
      QVERIFY2(svg.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ") &&
                   svg.contains("width=\"200\" height=\"100\" viewBox=\"0 0 200 100\"") &&
                   svg.contains("<title>a &lt;test&gt;</title>") && svg.endsWith("</svg>\n"),
               drawn.name);
      for (const char* fragment : drawn.fragments)
        QVERIFY2(svg.contains(fragment), (fragment + ("\n not in\n" + svg)).constData());
#ifndef KAVU_OWN_SVG  // else no renderer
      // The white ground makes the direct image comparable with the rendered one, which is filled
      // white before the SVG is drawn on it.
      const auto paint = [&drawn](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(QRect(QPoint(0, 0), kSize), Qt::white);
        drawn.paint(painter);
      };
      QImage direct(kSize, QImage::Format_RGB32), rendered(kSize, QImage::Format_RGB32);
      rendered.fill(Qt::white);
      QSvgRenderer renderer(Svg(paint));
      QVERIFY(renderer.isValid());
      {
        // Both painters must end before the pixels are read, so that all their drawing has reached
        // the images.
        QPainter onDirect(&direct), onRendered(&rendered);  // ended with the block
        paint(onDirect);
        renderer.render(&onRendered);
      }
      int differing = 0, inked = 0;
      for (int y = 0; y < kSize.height(); ++y)
        for (int x = 0; x < kSize.width(); ++x) {
          const QColor a = direct.pixelColor(x, y), b = rendered.pixelColor(x, y);
          inked += a != Qt::white;
          // The difference is summed over the three channels, so two pixels count as differing
          // only when the sum exceeds 96.
          const int d = std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                        std::abs(a.blue() - b.blue());
          differing += d > 96;
        }
      // For example, with tolerance 20 and 400 inked pixels, fewer than 20 may differ; more than
      // 10 pixels must be inked so that the check stays meaningful.
      QVERIFY2(
          inked > 10 && differing * drawn.tolerance < inked,
          qPrintable(QStringLiteral("%1: %2 of %3").arg(drawn.name).arg(differing).arg(inked)));
#endif
    }
  }

  void aDeviceThatCannotBeWrittenFails() {
    // The buffer is never opened, so writing to it fails.
    QBuffer closed;
    QVERIFY(!WriteSvg(closed, kSize, QString(), kShapes.front().paint));
  }
};

QTEST_MAIN(SvgWriterTest)
#include "svg_writer_test.moc"
