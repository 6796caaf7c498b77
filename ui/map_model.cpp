/*
 * Turns a computed survey into a map model and paints it with one QPainter routine, so the screen,
 * the PNG and the SVG all get the same drawing. BuildMap gathers control points, stations, pegs
 * and detail points as items, adds sights and error ellipses, then sets the extent and the ellipse
 * factor. FitView and ZoomAt make the MapView whose toDevice and toGround convert between ground
 * metres (x north, y east) and pixels. PaintMap draws the sights, the ellipses and the detail
 * dots, then pegs and details, then control points and stations, and last the scale bar, legend
 * and north arrow. ItemAt finds the item under the cursor, and the save functions write through
 * QSaveFile.
 */
#include "ui/map_model.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QSaveFile>
#ifdef KAVU_OWN_SVG
#include "ui/svg_writer.h"
#else
#include <QSvgGenerator>
#endif
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "core/numbers.h"
#include "core/tcvn3.h"
#include "core/text.h"
#include "ui/texts.h"

namespace kavu::ui {
namespace {

const QColor kFlagged(220, 0, 0);
const QColor kControl(0, 60, 200);
const QColor kStation(0, 120, 40);
const QColor kPeg(150, 0, 150);
const QColor kSight(150, 150, 150);
const QColor kEllipse(230, 110, 0);

QFont LabelFont(int pixels, bool bold = false) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// The largest 1, 2 or 5 times a power of ten not above limit.
double RoundLength(double limit) {
  // Example: limit 347 gives power 100; 500 is too long, so 200 is returned.
  const double power = std::pow(10.0, std::floor(std::log10(limit)));
  for (double step : {5.0, 2.0, 1.0}) {
    if (step * power <= limit) return step * power;
  }
  return power;
}

QString MetresText(double metres) {
  // 1500 shows as "1.5 km" and 200 as "200 m".
  return metres >= 1000 ? QString::number(metres / 1000) + QStringLiteral(" km")
                        : QString::number(metres) + QStringLiteral(" m");
}

void PaintScaleBar(QPainter& painter, const MapView& view) {
  // The bar is the longest round length that fits in 120 pixels; at 0.5 pixels a metre, 240 m
  // rounds down to 200 m, drawn 100 pixels long.
  const double metres = RoundLength(120 / view.scale);
  const double length = metres * view.scale;
  const QPointF left(16, view.size.height() - 18.0);
  const QPointF right = left + QPointF(length, 0);
  painter.setPen(QPen(Qt::black, 2));
  painter.drawLine(left, right);
  painter.drawLine(left, left - QPointF(0, 6));
  painter.drawLine(right, right - QPointF(0, 6));
  painter.setFont(LabelFont(12));
  painter.drawText(left + QPointF(0, -9), MetresText(metres));
}

void PaintNorthArrow(QPainter& painter, const MapView& view) {
  const double x = view.size.width() - 28.0;
  QPolygonF arrow;
  // Tip, right barb, notch and left barb, in that order, so the arrow has a notched tail.
  arrow << QPointF(x, 18) << QPointF(x + 8, 48) << QPointF(x, 42) << QPointF(x - 8, 48);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::black);
  painter.drawPolygon(arrow);
  painter.setFont(LabelFont(13, true));
  painter.drawText(QRectF(x - 10, 48, 20, 18), Qt::AlignCenter, QStringLiteral("N"));
}

// An ellipse drawn as the polygon of its outline, in device coordinates:
// the same in every painter, the own SVG writer's included.
void PaintEllipse(QPainter& painter, const MapEllipse& e, double factor, const MapView& view) {
  constexpr int kSides = 48;
  constexpr double kDegree = 3.14159265358979323846 / 180;
  // The semi-axes are magnified into ground metres before they are placed on the ground.
  const double a = e.major * factor, b = e.minor * factor;
  // The major axis's direction and the minor's, north and east parts.
  const double bearing = e.bearing * kDegree;
  // With the bearing measured from north, the cosine is the north (x) part and the sine the east
  // (y) part; the minor axis is the major turned a quarter turn.
  const double majorX = std::cos(bearing), majorY = std::sin(bearing);
  const double minorX = -majorY, minorY = majorX;
  QPolygonF outline;
  for (int k = 0; k < kSides; ++k) {
    const double t = 2 * 3.14159265358979323846 * k / kSides;
    // A point of the outline, u along the major axis and v along the minor, is placed on the
    // ground and then mapped to the device, so the outline follows the view's scale and flip.
    const double u = a * std::cos(t), v = b * std::sin(t);
    outline << view.toDevice(e.x + u * majorX + v * minorX, e.y + u * majorY + v * minorY);
  }
  painter.setPen(QPen(kEllipse, 1.5));
  painter.setBrush(Qt::NoBrush);
  painter.drawPolygon(outline);
  // The major axis across it.
  painter.setPen(QPen(kEllipse, 1));
  // The axis runs a full semi-axis to each side of the centre.
  painter.drawLine(view.toDevice(e.x - a * majorX, e.y - a * majorY),
                   view.toDevice(e.x + a * majorX, e.y + a * majorY));
}

void PaintEllipseLegend(QPainter& painter, const MapView& view, double factor) {
  painter.setFont(LabelFont(12));
  painter.setPen(kEllipse);
  painter.drawText(QPointF(16, view.size.height() - 44.0), EllipseLegend(factor));
}

void PaintLabel(QPainter& painter, QPointF at, const QString& text, const QColor& colour) {
  painter.setPen(colour);
  painter.drawText(at + QPointF(6, -5), text);
}

}  // namespace

QColor ColourOf(const MapItem& item) {
  if (item.flagged) return kFlagged;
  switch (item.kind) {
    case MapKind::Control:
      return kControl;
    case MapKind::Station:
      return kStation;
    case MapKind::Peg:
      return kPeg;
    case MapKind::Detail:
      break;
  }
  return Qt::black;
}

QColor EllipseColour() { return kEllipse; }

double EllipseFactor(const MapModel& model) {
  double largest = 0;
  for (const MapEllipse& e : model.ellipses) largest = std::max(largest, e.major);
  // The negated test also returns 0 when the largest axis is NaN, not only when it is zero or
  // there are no ellipses.
  if (!(largest > 0)) return 0;
  const double extent = std::max({model.maxX - model.minX, model.maxY - model.minY, 20.0});
  // Example: a 400 m extent and a largest semi-axis of 0.004 m give 400/50/0.004 = 2000, so the
  // factor is 2000; it is never below 1, so an ellipse is never shrunk.
  return std::max(RoundLength(extent / 50 / largest), 1.0);
}

QString EllipseLegend(double factor) {
  return QString::fromUtf8(kEllipseLegend.data(), static_cast<qsizetype>(kEllipseLegend.size())) +
         QStringLiteral(" x") + QString::fromStdString(Mask(factor, "0"));
}

QString FromTcvn3(std::string_view text) { return QString::fromStdString(Tcvn3ToUtf8(text)); }

MapModel BuildMap(const Survey& survey) {
  // The names of report entries with a positive size; items with these raw names are flagged.
  std::set<std::string, std::less<>> named;
  for (const ReportEntry& entry : survey.report) {
    if (entry.size > 0) named.emplace(survey.Point(entry));
  }
  // A peg set out in this run that a later station occupies or sights is a
  // known point of the run, but it stays a peg on the map; a known point that
  // the run read keeps its name first, whatever peg shares it.
  std::set<std::string_view, std::less<>> read, pegs;
  // Only the first knownRead rows of known are points the run read; their names are compared
  // trimmed.
  for (std::size_t i = 0; i < survey.knownRead && i < survey.known.size(); ++i) {
    read.insert(TrimView(survey.known[i][0]));
  }
  for (const ComputedPoint& p : survey.points) {
    if (p.kind() == PointKind::Peg) pegs.insert(survey.Name(p));
  }
  MapModel model;
  auto add = [&](MapKind kind, std::string_view name, double x, double y, std::size_t index,
                 std::size_t line) {
    MapItem item{kind, FromTcvn3(name), {}, x, y, named.contains(name), index, line};
    model.items.push_back(std::move(item));
  };
  for (std::size_t i = 0; i < survey.control.size(); ++i) {
    const SurveyPoint& p = survey.control[i];
    // Such a control point is skipped here, so that it shows once, as the peg added from points.
    if (pegs.contains(p.name) && !read.contains(p.name)) continue;
    add(MapKind::Control, p.name, p.x, p.y, i, 0);
  }
  for (std::size_t i = 0; i < survey.stations.size(); ++i) {
    const StationResult& s = survey.stations[i];
    add(MapKind::Station, s.station.name, s.station.x, s.station.y, i, s.line);
    // Each station gets a solid sight to its orientation point, and a dashed one to its check
    // point when it has one.
    model.sights.push_back({s.station.x, s.station.y, s.orientation.x, s.orientation.y, false});
    if (s.check) model.sights.push_back({s.station.x, s.station.y, s.check->x, s.check->y, true});
  }
  for (std::size_t i = 0; i < survey.points.size(); ++i) {
    const ComputedPoint& p = survey.points[i];
    add(p.kind() == PointKind::Peg ? MapKind::Peg : MapKind::Detail, survey.Name(p), p.x, p.y, i,
        p.line);
    // The code goes on the item that add has just pushed.
    model.items.back().code = FromTcvn3(survey.Code(p));
  }
  for (const AdjustedStation& a : survey.adjusted) {
    model.ellipses.push_back({FromTcvn3(a.name), a.x, a.y, a.major, a.minor, a.bearing});
  }
  // The extent covers items only; sights and ellipses do not widen it, and with no items it stays
  // at zero.
  bool first = true;
  for (const MapItem& item : model.items) {
    model.minX = first ? item.x : std::min(model.minX, item.x);
    model.maxX = first ? item.x : std::max(model.maxX, item.x);
    model.minY = first ? item.y : std::min(model.minY, item.y);
    model.maxY = first ? item.y : std::max(model.maxY, item.y);
    first = false;
  }
  model.ellipseFactor = EllipseFactor(model);
  return model;
}

QPointF MapView::toDevice(double x, double y) const {
  // East grows to the right and north upward, because device y grows downward; the view's centre
  // falls at the middle of the picture. At scale 2, a point 10 m north of the centre lands 20
  // pixels above the middle.
  return {(y - east) * scale + size.width() / 2.0, size.height() / 2.0 - (x - north) * scale};
}

QPointF MapView::toGround(QPointF device) const {
  // The exact inverse of toDevice; the result holds north in x and east in y.
  return {north - (device.y() - size.height() / 2.0) / scale,
          east + (device.x() - size.width() / 2.0) / scale};
}

MapView FitView(const MapModel& model, QSize size) {
  constexpr double kMargin = 48;
  MapView view;
  view.size = size;
  view.north = (model.minX + model.maxX) / 2;
  view.east = (model.minY + model.maxY) / 2;
  // A lone point is shown with 20 m around it.
  const double north = std::max(model.maxX - model.minX, 20.0);
  const double east = std::max(model.maxY - model.minY, 20.0);
  // The smaller of the two ratios, so both axes fit; each side keeps a 48-pixel margin, with at
  // least 10 pixels left to draw in. Example: 800x600 and an extent of 100 m north by 300 m east
  // give min(704/300, 504/100) = 2.35.
  view.scale = std::min(std::max(size.width() - 2 * kMargin, 10.0) / east,
                        std::max(size.height() - 2 * kMargin, 10.0) / north);
  return view;
}

MapView ZoomAt(const MapView& view, QPointF device, double factor) {
  const QPointF ground = view.toGround(device);
  MapView zoomed = view;
  // The scale stays between 1e-4 and 1e4 pixels a metre.
  zoomed.scale = std::clamp(view.scale * factor, 1e-4, 1e4);
  // Keep the ground point under the device point.
  zoomed.north = ground.x() + (device.y() - view.size.height() / 2.0) / zoomed.scale;
  zoomed.east = ground.y() - (device.x() - view.size.width() / 2.0) / zoomed.scale;
  return zoomed;
}

void PaintMap(QPainter& painter, const MapModel& model, const MapView& view) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(QRectF(QPointF(0, 0), QSizeF(view.size)), Qt::white);
  // The test area reaches 60 pixels past the sides and 30 past the top and bottom, so a point just
  // outside still draws the label that reaches into the picture.
  const QRectF visible = QRectF(QPointF(0, 0), QSizeF(view.size)).adjusted(-60, -30, 60, 30);

  for (const MapSight& sight : model.sights) {
    painter.setPen(QPen(kSight, 1, sight.check ? Qt::DashLine : Qt::SolidLine));
    painter.drawLine(view.toDevice(sight.x1, sight.y1), view.toDevice(sight.x2, sight.y2));
  }

  const bool ellipses = model.showEllipses && model.ellipseFactor > 0;
  if (ellipses) {
    for (const MapEllipse& e : model.ellipses) {
      if (visible.contains(view.toDevice(e.x, e.y))) {
        PaintEllipse(painter, e, model.ellipseFactor, view);
      }
    }
  }

  // Below this scale only flagged details and pegs get labels; control points and stations are
  // labelled at every scale.
  const bool labels = view.scale >= kLabelScale;
  // One name a point: a control point's, else its station's, which is shown
  // at every scale.
  std::set<QString> controlNames, stationNames;
  for (const MapItem& item : model.items) {
    if (item.kind == MapKind::Control) controlNames.insert(item.name);
    if (item.kind == MapKind::Station) stationNames.insert(item.name);
  }
  // Detail points first, so that the control points stay on top.
  QList<QPointF> dots;
  for (const MapItem& item : model.items) {
    const QPointF at = view.toDevice(item.x, item.y);
    // Unflagged details are drawn in one batch as 4-pixel round dots; flagged ones are drawn
    // larger and in red in the first pass below.
    if (item.kind == MapKind::Detail && !item.flagged && visible.contains(at)) dots.append(at);
  }
  painter.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap));
  painter.drawPoints(dots.data(), static_cast<int>(dots.size()));

  painter.setFont(LabelFont(11));
  // Pass 0 draws pegs and details, pass 1 control points and stations, so the known points are
  // painted over them.
  for (int pass = 0; pass < 2; ++pass) {
    for (const MapItem& item : model.items) {
      const bool known = item.kind == MapKind::Control || item.kind == MapKind::Station;
      if (known != (pass == 1)) continue;
      const QPointF at = view.toDevice(item.x, item.y);
      if (!visible.contains(at)) continue;
      const QColor colour = ColourOf(item);
      painter.setBrush(Qt::NoBrush);
      switch (item.kind) {
        case MapKind::Detail:
          if (item.flagged) {
            painter.setPen(QPen(colour, 7, Qt::SolidLine, Qt::RoundCap));
            painter.drawPoint(at);
          }
          if (labels || item.flagged) {
            PaintLabel(painter, at,
                       item.code.isEmpty() ? item.name : item.name + QLatin1Char(' ') + item.code,
                       colour);
          }
          break;
        case MapKind::Peg:
          painter.setPen(QPen(colour, 1.5));
          painter.drawRect(QRectF(at - QPointF(3.5, 3.5), QSizeF(7, 7)));
          // A peg's label is left out when a control point or station of its name carries it.
          if ((labels || item.flagged) && !controlNames.contains(item.name) &&
              !stationNames.contains(item.name)) {
            PaintLabel(painter, at, item.name, colour);
          }
          break;
        case MapKind::Control: {
          QPolygonF triangle;
          triangle << at + QPointF(0, -7) << at + QPointF(6.5, 4.5) << at + QPointF(-6.5, 4.5);
          painter.setPen(QPen(colour, 2));
          painter.drawPolygon(triangle);
          // Control labels are bold and 12 pixels; the 11-pixel font is put back for the items
          // that follow.
          painter.setFont(LabelFont(12, true));
          PaintLabel(painter, at, item.name, colour);
          painter.setFont(LabelFont(11));
          break;
        }
        case MapKind::Station:
          painter.setPen(QPen(colour, 2));
          painter.drawEllipse(at, 9.5, 9.5);
          // A station's label is left out when a control point of its name carries it.
          if (!controlNames.contains(item.name)) PaintLabel(painter, at, item.name, colour);
          break;
      }
    }
  }
  PaintScaleBar(painter, view);
  if (ellipses) PaintEllipseLegend(painter, view, model.ellipseFactor);
  PaintNorthArrow(painter, view);
  painter.restore();
}

int KindRank(MapKind kind) {
  switch (kind) {
    case MapKind::Control:
      return 0;
    case MapKind::Peg:
      return 1;
    case MapKind::Detail:
      return 2;
    case MapKind::Station:
      break;
  }
  return 3;
}

QString KindName(MapKind kind) {
  // The table is indexed by the enum's value, so its entries must follow the order Control,
  // Station, Peg, Detail.
  const std::string_view name = kPointKinds[static_cast<std::size_t>(kind)];
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

std::optional<std::size_t> ItemAt(const MapModel& model, const MapView& view, QPointF device,
                                  double radius) {
  // Points closer than this on the screen are at one place.
  constexpr double kSamePlace = 0.25;  // pixels, squared
  std::optional<std::size_t> nearest;
  // Starting at radius squared means nothing farther than radius pixels is ever picked; with none
  // in reach the result is empty.
  double best = radius * radius;
  for (std::size_t i = 0; i < model.items.size(); ++i) {
    const MapItem& item = model.items[i];
    const QPointF d = view.toDevice(item.x, item.y) - device;
    const double distance = d.x() * d.x() + d.y() * d.y();
    // At one place the point itself wins over the station set up on it: a
    // control point or a peg over its station.
    const bool tie = nearest && std::abs(distance - best) < kSamePlace;
    if (tie ? KindRank(item.kind) < KindRank(model.items[*nearest].kind) : distance < best) {
      // The min keeps the best distance from rising when a tie is won by an item slightly farther
      // away.
      best = std::min(best, distance);
      nearest = i;
    }
  }
  return nearest;
}

bool SaveMapPng(const MapModel& model, const MapView& view, const QString& path) {
  QImage image(view.size, QImage::Format_RGB32);
  {
    QPainter painter(&image);
    PaintMap(painter, model, view);
  }
  QSaveFile file(path);
  // QSaveFile replaces the target only on commit, so when a step fails any existing file is left
  // as it was.
  return file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit();
}

bool SaveMapSvg(const MapModel& model, const MapView& view, const QString& path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
#ifdef KAVU_OWN_SVG
  return WriteSvg(file, view.size, QStringLiteral("kavu"),
                  [&](QPainter& painter) { PaintMap(painter, model, view); }) &&
         file.commit();
#else
  QSvgGenerator svg;
  svg.setOutputDevice(&file);
  svg.setSize(view.size);
  svg.setViewBox(QRect(QPoint(0, 0), view.size));
  // At 96 dots an inch the SVG's units match the picture's pixels.
  svg.setResolution(96);  // a pixel as a browser counts it
  svg.setTitle(QStringLiteral("kavu"));
  QPainter painter;
  if (!painter.begin(&svg)) return false;
  PaintMap(painter, model, view);
  return painter.end() && file.commit();
#endif
}

}  // namespace kavu::ui
