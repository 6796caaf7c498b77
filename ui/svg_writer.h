// An SVG picture painted with QPainter, written by a paint device of our own,
// for the builds whose Qt has no QtSvg (the Windows one): lines, rectangles,
// polygons, ellipses, points and paths become SVG shapes with the pen's and
// the brush's colours, texts stay texts (so the names on a map can be found
// and copied). Clipping, gradients and pixmaps are not drawn.
#pragma once

#include <QIODevice>
#include <QSize>
#include <QString>
#include <functional>

class QPainter;

namespace kavu::ui {

// Paints a picture of size pixels (96 a inch) with paint and writes it to out
// as one SVG document; false when the device cannot be written.
bool WriteSvg(QIODevice& out, QSize size, const QString& title,
              const std::function<void(QPainter&)>& paint);

}  // namespace kavu::ui
