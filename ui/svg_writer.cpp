/*
 * Writes a picture as SVG text by letting a QPainter paint onto a device whose paint engine turns
 * each path, polygon, point set and text run into an SVG element. WriteSvg starts the document
 * with its size and title, binds a painter to an SvgDevice of that size and runs the caller's
 * painting. It then closes the document and writes it in one go. The engine keeps the painter's
 * current pen, brush and transform from its state updates and applies the transform itself, so
 * output coordinates are device pixels.
 */
#include "ui/svg_writer.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextItem>
#include <algorithm>
#include <string>

#include "core/numbers.h"

namespace kavu::ui {
namespace {

constexpr NumberMask kCoordinate = ReadMask("0.###");

void AppendNumber(std::string& out, double x) {
  AppendMask(out, x, kCoordinate);
  // Where the mask leaves a bare trailing dot, as for a whole number, the dot is dropped, so 12.
  // becomes 12.
  if (out.back() == '.') out.pop_back();
}

// Escapes the characters that would break markup or a double-quoted attribute. The text goes
// through as the UTF-8 bytes of toStdString, which matches the header's encoding, and multibyte
// sequences pass unchanged because none of their bytes equals these ASCII characters.
void AppendEscaped(std::string& out, const QString& text) {
  for (const char c : text.toStdString()) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out.push_back(c);
    }
  }
}

// Writes the attribute as #rrggbb; a colour that is not fully opaque adds a matching -opacity
// attribute from alphaF, so fill with alpha 128 also gives fill-opacity="0.502".
void AppendColour(std::string& out, const char* attribute, const QColor& colour) {
  out += ' ';
  out += attribute;
  out += "=\"";
  out += colour.name(QColor::HexRgb).toStdString();
  out += '"';
  if (colour.alpha() != 255) {
    out += ' ';
    out += attribute;
    out += "-opacity=\"";
    AppendNumber(out, colour.alphaF());
    out += '"';
  }
}

// A paint engine that appends SVG elements to out_ for each drawing call instead of rasterising.
class SvgEngine final : public QPaintEngine {
 public:
  // Every feature, so that the painter hands every shape over as it is.
  explicit SvgEngine(std::string& out) : QPaintEngine(AllFeatures), out_(out) {}

  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  Type type() const override { return User; }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

  // Keeps only the pen, brush and transform, the three things the drawing methods below read.
  void updateState(const QPaintEngineState& changed) override {
    const DirtyFlags dirty = changed.state();
    if (dirty & DirtyPen) pen_ = changed.pen();
    if (dirty & DirtyBrush) brush_ = changed.brush();
    if (dirty & DirtyTransform) transform_ = changed.transform();
  }

  // The path is mapped through the current transform, and each element becomes a command letter
  // with its x y pair. QPainterPath stores a cubic as one CurveTo element and two CurveToData
  // elements, which get a space instead of a letter, so the result reads C x1 y1 x2 y2 x y as SVG
  // expects.
  void drawPath(const QPainterPath& path) override {
    const QPainterPath mapped = transform_.map(path);
    out_ += "<path d=\"";
    for (int i = 0; i < mapped.elementCount(); ++i) {
      const QPainterPath::Element e = mapped.elementAt(i);
      out_ += e.isMoveTo() ? "M" : e.isLineTo() ? "L" : e.isCurveTo() ? "C" : " ";
      AppendNumber(out_, e.x);
      out_ += ' ';
      AppendNumber(out_, e.y);
    }
    out_ += '"';
    AppendPaint(mapped.fillRule() == Qt::OddEvenFill);
    out_ += "/>\n";
  }

  // An empty point list draws nothing. A polyline is only stroked: the brush is cleared for that
  // one drawPath call and then restored, so the open path is not filled. Other modes close the
  // path, and every mode but WindingMode fills with the odd-even rule.
  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
    QPainterPath path;
    if (count == 0) return;
    path.moveTo(points[0]);
    for (int i = 1; i < count; ++i) path.lineTo(points[i]);
    if (mode == PolylineMode) {
      const QBrush brush = brush_;
      brush_ = Qt::NoBrush;
      drawPath(path);
      brush_ = brush;
      return;
    }
    path.closeSubpath();
    path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    drawPath(path);
  }

  // Each point becomes a shape filled in the pen colour, at least one pixel across: a circle for a
  // round cap, otherwise a square centred on the point. A square-capped pen of width 4 at (10,10)
  // gives a rect at 8,8 of size 4. Only the position goes through the transform, not the size.
  void drawPoints(const QPointF* points, int count) override {
    if (pen_.style() == Qt::NoPen) return;
    const double size = std::max(pen_.widthF(), 1.0);
    for (int i = 0; i < count; ++i) {
      const QPointF at = transform_.map(points[i]);
      if (pen_.capStyle() == Qt::RoundCap) {
        out_ += "<circle cx=\"";
        AppendNumber(out_, at.x());
        out_ += "\" cy=\"";
        AppendNumber(out_, at.y());
        out_ += "\" r=\"";
        AppendNumber(out_, size / 2);
      } else {
        out_ += "<rect x=\"";
        AppendNumber(out_, at.x() - size / 2);
        out_ += "\" y=\"";
        AppendNumber(out_, at.y() - size / 2);
        out_ += "\" width=\"";
        AppendNumber(out_, size);
        out_ += "\" height=\"";
        AppendNumber(out_, size);
      }
      out_ += '"';
      AppendColour(out_, "fill", pen_.color());
      out_ += "/>\n";
    }
  }

  // Only the anchor point goes through the transform. The size is the font's pixel size when set,
  // otherwise points converted at 96 per inch, so 12 pt gives 16.
  void drawTextItem(const QPointF& at, const QTextItem& item) override {
    const QPointF mapped = transform_.map(at);
    const QFont font = item.font();
    out_ += "<text x=\"";
    AppendNumber(out_, mapped.x());
    out_ += "\" y=\"";
    AppendNumber(out_, mapped.y());
    out_ += "\" font-family=\"";
    AppendEscaped(out_, font.family());
    out_ += "\" font-size=\"";
    AppendNumber(out_, font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96 / 72);
    out_ += '"';
    if (font.bold()) out_ += " font-weight=\"bold\"";
    if (font.italic()) out_ += " font-style=\"italic\"";
    AppendColour(out_, "fill", pen_.color());
    // Keeps runs of spaces in the text as drawn.
    out_ += " xml:space=\"preserve\">";
    AppendEscaped(out_, item.text());
    out_ += "</text>\n";
  }

 private:
  // With no brush the fill is none; with no pen the stroke is none, and width, caps, joins and
  // dashes are skipped.
  void AppendPaint(bool oddEven) {
    if (brush_.style() == Qt::NoBrush) {
      out_ += " fill=\"none\"";
    } else {
      AppendColour(out_, "fill", brush_.color());
      if (oddEven) out_ += " fill-rule=\"evenodd\"";
    }
    if (pen_.style() == Qt::NoPen) {
      out_ += " stroke=\"none\"";
      return;
    }
    AppendColour(out_, "stroke", pen_.color());
    // A cosmetic pen, or one of width 0, is one pixel wide whatever the scale.
    const double width = pen_.widthF() > 0 ? pen_.widthF() : 1.0;
    out_ += " stroke-width=\"";
    AppendNumber(out_, width);
    out_ += '"';
    // A flat cap is SVG's default butt cap and needs no attribute; any cap other than round is
    // written as square.
    switch (pen_.capStyle()) {
      case Qt::FlatCap:
        break;
      case Qt::RoundCap:
        out_ += " stroke-linecap=\"round\"";
        break;
      default:
        out_ += " stroke-linecap=\"square\"";
    }
    // SVG's default miter join needs nothing, so only round and bevel are written.
    switch (pen_.joinStyle()) {
      case Qt::RoundJoin:
        out_ += " stroke-linejoin=\"round\"";
        break;
      case Qt::BevelJoin:
        out_ += " stroke-linejoin=\"bevel\"";
        break;
      default:
        break;
    }
    if (pen_.style() != Qt::SolidLine) {
      // The pattern is in pen widths.
      out_ += " stroke-dasharray=\"";
      bool first = true;
      // Qt's DashLine pattern 4 2 with a pen of width 2 gives stroke-dasharray="8 4".
      for (const qreal length : pen_.dashPattern()) {
        if (!first) out_ += ' ';
        AppendNumber(out_, length * width);
        first = false;
      }
      out_ += '"';
    }
  }

  std::string& out_;
  QPen pen_;
  QBrush brush_;
  QTransform transform_;
};

// A paint device of fixed pixel size whose engine is the SvgEngine above, so a QPainter begun on
// it writes SVG.
class SvgDevice final : public QPaintDevice {
 public:
  SvgDevice(QSize size, std::string& out) : size_(size), engine_(out) {}
  // engine_ is mutable because this accessor is const but hands out a writable engine.
  QPaintEngine* paintEngine() const override { return &engine_; }

 protected:
  // Reports 96 dots per inch, the resolution of SVG's CSS pixel, so point sizes match
  // drawTextItem's conversion. Millimetres are pixels times 25.4/96, done in integers as 254/960,
  // so 960 pixels give 254 mm.
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
        return size_.width();
      case PdmHeight:
        return size_.height();
      case PdmWidthMM:
        return size_.width() * 254 / 960;
      case PdmHeightMM:
        return size_.height() * 254 / 960;
      case PdmNumColors:
        return 0x7fffffff;
      case PdmDepth:
        return 32;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
      default:
        return QPaintDevice::metric(metric);
    }
  }

 private:
  QSize size_;
  mutable SvgEngine engine_;
};

}  // namespace

// Returns false when the painter cannot begin on the device or when fewer bytes are written than
// the text holds. Nothing reaches out until painting has ended.
bool WriteSvg(QIODevice& out, QSize size, const QString& title,
              const std::function<void(QPainter&)>& paint) {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"";
  text += " width=\"";
  // Width and height equal the viewBox, so one user unit is one pixel.
  AppendNumber(text, size.width());
  text += "\" height=\"";
  AppendNumber(text, size.height());
  text += "\" viewBox=\"0 0 ";
  AppendNumber(text, size.width());
  text += ' ';
  AppendNumber(text, size.height());
  text += "\">\n<title>";
  AppendEscaped(text, title);
  text += "</title>\n";
  {
    SvgDevice device(size, text);
    QPainter painter;
    if (!painter.begin(&device)) return false;
    paint(painter);
    painter.end();
  }
  text += "</svg>\n";
  return out.write(text.data(), static_cast<qint64>(text.size())) ==
         static_cast<qint64>(text.size());
}

}  // namespace kavu::ui
