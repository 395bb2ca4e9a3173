/*
 * Paints the vector overlays over the finished picture: potential and probability contours, the
 * flux tube, probability-current streamlines and arrows, the detector band with its histogram and
 * reference curve, the section line with its label, the measurement markers and the editor's drag
 * preview. drawPainterOverlays is the single entry, and it fixes the stacking order, since each
 * later drawing lies over the earlier ones. Each draw method opens its own QPainter on the widget,
 * clipped to imageRect and antialiased. Each maps physical coordinates to widget pixels through
 * that rectangle and the navigation state, reading geometry_, overlays_, the contour segment
 * lists, markers_, detectorFlux_ and editor_.
 */
#include "view/QuantumGLView.h"

#include "core/DetectorTemporalFlux2D.h"
#include "core/Numeric.h"
#include "core/ProbabilityStreamlines2D.h"
#include "view/OverlayGeometry.h"
#include "view/ViewSettingRules.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <climits>
#include <cmath>

// The vector overlays painted with QPainter over the finished picture, each in
// widget pixels mapped from physical coordinates through the image rectangle.

namespace vxo {

namespace {

// A painter on the view, clipped to the image and antialiased.
void preparePainter(QPainter& painter, const QRectF& image)
{
    // The clip keeps anything that maps past the image, such as a line drawn across the whole
    // domain while zoomed in, off the rest of the widget.
    painter.setClipRect(image);
    painter.setRenderHint(QPainter::Antialiasing, true);
}

// Returns the colour with its alpha taken from opacity, bounded to 0..1 by clampUpperFirst, so an
// opacity of 1.4 gives full alpha.
QColor withOpacity(QColor color, float opacity)
{
    color.setAlphaF(clampUpperFirst(opacity, 0.0f, 1.0f));
    return color;
}

// A pen in Qt's dash pattern, shared by the detector line, the section line and the editor
// preview.
QPen dashedPen(const QColor& color, double width)
{
    QPen pen(color, width);
    pen.setStyle(Qt::DashLine);
    return pen;
}

} // namespace

// The call order is the stacking order: markers, the section line and the drag preview end on top
// of the contours and the current field.
void QuantumGLView::drawPainterOverlays()
{
    // Every overlay maps physical points through the domain's extents: none is
    // drawn without a domain on both axes (a NaN extent counts as none).
    if (!(geometry_.worldExtentX > 0.0f) || !(geometry_.worldExtentY > 0.0f))
        return;
    drawPotentialContours();
    drawProbabilityContours();
    drawFluxTube();
    // The current overlays need a non-empty field with some nonzero magnitude, since a field of
    // all zeros has nothing to show.
    const bool currentShown =
        overlays_.currentVisible && !currentField().isEmpty() && currentField().maxMagnitude > 0.0f;
    if (currentShown) {
        const std::uint32_t mode = overlays_.currentMode;
        // The combined mode draws both, streamlines first so the arrows lie over them; a mode
        // matching none of the three constants draws neither.
        const bool both = mode == QuantumOverlaySettings::kCurrentVectorsAndStreamlines;
        if (both || mode == QuantumOverlaySettings::kCurrentStreamlines)
            drawCurrentStreamlines();
        if (both || mode == QuantumOverlaySettings::kCurrentVectors)
            drawCurrentVectors();
    }
    drawDetectorOverlay();
    // The markers over the section line, which a lesson often lays on the
    // detector's line.
    drawSectionLine();
    drawMeasurementMarkers();
    drawEditorShapePreview();
}

// Interpolates linearly between six fixed colour stops. For example, t = 0.31 falls between the
// stops at 0.2 and 0.42, so f = 0.11 / 0.22 = 0.5 and the colour is (40, 205, 233), each channel
// rounded by lround.
QColor QuantumGLView::probabilityContourColor(float t)
{
    struct Stop {
        double position;
        int r, g, b;
    };
    static constexpr Stop kStops[] = {{0.0, 30, 65, 255},   {0.2, 0, 175, 255},  {0.42, 80, 235, 210},
                                      {0.62, 230, 70, 230}, {0.8, 255, 170, 40}, {1.0, 255, 255, 235}};
    const double x = clampUpperFirst(t, 0.0f, 1.0f);
    // Finds the first stop at or above x, so x = 0 picks the first interval. k stays 5 only if no
    // comparison succeeds, as a NaN x would cause.
    int k = 5;
    for (int s = 1; s <= 5; ++s) {
        if (x <= kStops[s].position) {
            k = s;
            break;
        }
    }
    const Stop& a = kStops[k - 1];
    const Stop& b = kStops[k];
    // The max guards a zero-width interval from dividing by zero, and the clamp keeps f in 0..1 so
    // each channel stays between its two stops.
    const double f = std::clamp((x - a.position) / std::max(b.position - a.position, 1e-12), 0.0, 1.0);
    auto channel = [f](int from, int to) { return static_cast<int>(std::lround(from + (to - from) * f)); };
    return QColor(channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), 255);
}

void QuantumGLView::drawPotentialContours()
{
    // Nothing is drawn when the overlay is hidden or has no segments, or when the opacity is not
    // positive; a NaN opacity fails the test too.
    if (!overlays_.potentialContoursVisible || potentialContours_.segments.empty() ||
        !(overlays_.potentialContourOpacity > 0.0f))
        return;
    const QRectF image = imageRect();
    const ViewNavigation& nav = geometry_.navigation;
    QPainter painter(this);
    preparePainter(painter, image);
    painter.setPen(
        QPen(withOpacity(QColor(255, 205, 80), overlays_.potentialContourOpacity), overlays_.potentialContourWidth));
    painter.setBrush(Qt::NoBrush);
    QVector<QLineF> lines;
    // The reserve count is capped at INT_MAX before the cast, so a huge segment count cannot wrap
    // to a negative size.
    lines.reserve(static_cast<int>(std::min<std::size_t>(potentialContours_.segments.size(), INT_MAX)));
    for (const PotentialContourSegment& s : potentialContours_.segments)
        lines.append(QLineF(vxo::worldToWidget(image, nav, s.x0, s.y0), vxo::worldToWidget(image, nav, s.x1, s.y1)));
    // All segments share one pen, so a single drawLines call paints them.
    painter.drawLines(lines);
}

void QuantumGLView::drawProbabilityContours()
{
    if (!overlays_.probabilityContoursVisible || probabilityContours_.segments.empty() ||
        !(overlays_.probabilityContourOpacity > 0.0f))
        return;
    const QRectF image = imageRect();
    const ViewNavigation& nav = geometry_.navigation;
    QPainter painter(this);
    preparePainter(painter, image);
    painter.setBrush(Qt::NoBrush);
    const auto& segments = probabilityContours_.segments;
    // One pen per level: segments arrive grouped level by level.
    QVector<QLineF> lines;
    // k walks the segments, and each pass of the outer loop consumes one run of equal levels.
    std::size_t k = 0;
    while (k < segments.size()) {
        const float level = segments[k].level;
        // The first segment of a run sets the pen for the whole run, so the colorFraction of the
        // later segments in that run is never read.
        painter.setPen(
            QPen(withOpacity(probabilityContourColor(segments[k].colorFraction), overlays_.probabilityContourOpacity),
                 overlays_.probabilityContourWidth));
        // The same vector is reused across runs, so its storage is kept between them.
        lines.clear();
        // The first segment of a group is always taken: a NaN level equals nothing,
        // not even itself, and must not stall the loop.
        do {
            lines.append(QLineF(vxo::worldToWidget(image, nav, segments[k].x0, segments[k].y0),
                                vxo::worldToWidget(image, nav, segments[k].x1, segments[k].y1)));
            ++k;
        } while (k < segments.size() && segments[k].level == level);
        painter.drawLines(lines);
    }
}

void QuantumGLView::drawCurrentStreamlines()
{
    const ProbabilityCurrent2D& current = currentField();
    const QRectF image = imageRect();
    if (image.isEmpty())
        return;
    const ViewNavigation& nav = geometry_.navigation;
    // A zoom that is not positive counts as 1. px and py are world units per pixel: an extent of
    // 20 at zoom 2 over 500 pixels gives 0.02.
    const double zoom = nav.zoom > 0.0f ? nav.zoom : 1.0f;
    const double px = nav.viewExtentX / zoom / std::max(image.width(), 1.0);
    const double py = nav.viewExtentY / zoom / std::max(image.height(), 1.0);
    const StreamlineParameters parameters =
        streamlineParametersFor(current, std::min(px, py), overlays_.streamlineLength);
    // No tracing is done unless the step length is finite and positive.
    if (!isFinitePositive(parameters.stepLength))
        return;

    QPainter painter(this);
    preparePainter(painter, image);
    painter.setPen(QPen(QColor(90, 225, 255, 160), 1.15));
    painter.setBrush(Qt::NoBrush);
    // Seeds are spaced at least 18 pixels apart and sit at the centres of s-sized cells. With s =
    // 40 and the image starting at 0, the seeds fall at 20, 60, 100 and so on.
    const double s = std::max(overlays_.currentSpacing, 18);
    for (double y = image.top() + s / 2.0; y < image.bottom(); y += s) {
        for (double x = image.left() + s / 2.0; x < image.right(); x += s) {
            float wx = 0.0f;
            float wy = 0.0f;
            // A seed is skipped when widgetToWorld reports that its pixel has no world point.
            if (!widgetToWorld(QPointF(x, y), wx, wy))
                continue;
            const std::vector<StreamlinePoint> line = ProbabilityStreamlines2D::trace(current, wx, wy, parameters);
            // Traces shorter than three points are dropped rather than drawn as stubs.
            if (line.size() < 3)
                continue;
            QPainterPath path(vxo::worldToWidget(image, nav, line.front().x, line.front().y));
            for (std::size_t p = 1; p < line.size(); ++p)
                path.lineTo(vxo::worldToWidget(image, nav, line[p].x, line[p].y));
            painter.drawPath(path);
        }
    }
}

void QuantumGLView::drawCurrentVectors()
{
    const ProbabilityCurrent2D& current = currentField();
    const QRectF image = imageRect();
    if (image.isEmpty())
        return;
    const ViewNavigation& nav = geometry_.navigation;
    const std::int32_t spacing = overlays_.currentSpacing;
    // Arrows span 80% of the lattice spacing times the user's scale, with a head of 22% of that
    // and no less than 3 pixels. A spacing of 30 at scale 1 gives 24 px and a head of 5.28 px.
    const double arrowLength = spacing * 0.8 * overlays_.currentScale;
    const double head = std::max(0.22 * arrowLength, 3.0);
    const std::uint64_t nx = current.nx;
    const std::uint64_t ny = current.ny;
    const std::int64_t strideX = arrowLatticeStride(spacing, nx, nav.zoom, image.width());
    const std::int64_t strideY = arrowLatticeStride(spacing, ny, nav.zoom, image.height());
    // The loops below step by these strides from first to last inclusive, so only the visible part
    // of the lattice is visited.
    const IndexRange columns = visibleLatticeRange(nav.panX, nav.viewExtentX, nav.zoom, current.dx, nx, strideX);
    const IndexRange rows = visibleLatticeRange(nav.panY, nav.viewExtentY, nav.zoom, current.dy, ny, strideY);
    if (columns.empty() || rows.empty())
        return;

    QPainter painter(this);
    preparePainter(painter, image);
    const QColor colour(145, 245, 255, 225);
    painter.setPen(QPen(colour, 1.35));
    painter.setBrush(colour);
    // Lattice index i sits at (i − cx)·dx in world coordinates, which places the grid about the
    // origin, and likewise for rows.
    const double cx = centreOffset(nx);
    const double cy = centreOffset(ny);
    QVector<QLineF> lines;
    for (std::int64_t j = rows.first; j <= rows.last; j += strideY) {
        for (std::int64_t i = columns.first; i <= columns.last; i += strideX) {
            // jx and jy are stored row by row, so cell (i, j) is at j·nx + i.
            const std::size_t k = static_cast<std::size_t>(j) * nx + static_cast<std::size_t>(i);
            const QPointF base =
                vxo::worldToWidget(image, nav, static_cast<float>((static_cast<double>(i) - cx) * current.dx),
                                   static_cast<float>((static_cast<double>(j) - cy) * current.dy));
            CurrentArrow arrow;
            // Cells that currentArrow declines are skipped.
            if (!currentArrow(base, current.jx[k], current.jy[k], current.maxMagnitude, arrowLength, head, arrow))
                continue;
            lines.append(QLineF(arrow.base, arrow.tip));
            lines.append(QLineF(arrow.tip, arrow.headLeft));
            lines.append(QLineF(arrow.tip, arrow.headRight));
        }
    }
    // Each arrow adds three segments (the shaft and two head strokes), and all of them go out in
    // one call.
    painter.drawLines(lines);
}

void QuantumGLView::drawDetectorOverlay()
{
    const float ey = geometry_.worldExtentY;
    if (!overlays_.detectorVisible)
        return;
    const QRectF image = imageRect();
    QPainter painter(this);
    preparePainter(painter, image);

    const float x = overlays_.detectorX;
    const float half = overlays_.detectorThickness / 2.0f;
    const QPointF top = worldToWidget(x, ey / 2.0f);
    const QPointF bottom = worldToWidget(x, -ey / 2.0f);
    const double e0 = worldToWidget(x - half, 0.0f).x();
    const double e1 = worldToWidget(x + half, 0.0f).x();
    // Ordering the two edges keeps the band's width positive even if the mapping flips x. The band
    // is at least 1 px wide, so a thin detector still shows.
    const double x0 = std::min(e0, e1);
    const double x1 = std::max(e0, e1);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(80, 205, 255, 28));
    // normalized() keeps the rectangle valid when the mapped top lies below the mapped bottom.
    painter.drawRect(QRectF(x0, top.y(), std::max(x1 - x0, 1.0), bottom.y() - top.y()).normalized());

    painter.setPen(dashedPen(QColor(120, 225, 255, 220), 1.6));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(top, bottom);

    const std::int32_t bins = overlays_.detectorBins;
    if (bins < 1)
        return;
    // The histogram is 20% of the image width, capped at 150 px, and starts 4 px right of the
    // detector line.
    const double histogramWidth = std::min(0.2 * image.width(), 150.0);
    // Bins divide the full image height and count upward from the bottom: bin 0 occupies the
    // lowest binHeight pixels.
    const double binHeight = image.height() / bins;
    const double baseX = top.x() + 4.0;

    if (!markers_.empty()) {
        const std::vector<std::uint64_t> counts =
            histogramShots(markers_, -ey / 2.0f, ey / 2.0f, static_cast<std::uint64_t>(bins));
        const std::uint64_t most = counts.empty() ? 0 : *std::max_element(counts.begin(), counts.end());
        if (most > 0) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(100, 220, 255, 88));
            for (std::size_t k = 0; k < counts.size(); ++k) {
                if (counts[k] == 0)
                    continue;
                // Bars scale to the fullest bin: 3 hits against a maximum of 6, with 150 px
                // available, give 75 px. The 0.6 px taken from the height leaves a gap between
                // bars.
                const double w = static_cast<double>(counts[k]) / static_cast<double>(most) * histogramWidth;
                painter.drawRect(QRectF(baseX, image.bottom() - (static_cast<double>(k) + 1.0) * binHeight, w,
                                        std::max(binHeight - 0.6, 1.0)));
            }
        }
    }

    if (overlays_.detectorReferenceVisible && !detectorFlux_.empty()) {
        const std::vector<double> reference =
            DetectorTemporalFlux2D::normalizedDistribution(detectorFlux_, static_cast<std::uint64_t>(bins));
        const double largest = reference.empty() ? 0.0 : *std::max_element(reference.begin(), reference.end());
        if (largest > 0.0) {
            QPolygonF curve;
            for (std::size_t k = 0; k < reference.size(); ++k)
                curve << QPointF(baseX + reference[k] / largest * histogramWidth,
                                 image.bottom() - (static_cast<double>(k) + 0.5) * binHeight);
            painter.setPen(QPen(QColor(255, 220, 80, 245), 2.2));
            painter.setBrush(Qt::NoBrush);
            painter.drawPolyline(curve);
        }
    }
}

bool QuantumGLView::onDetectorLine(const MeasurementShot& shot) const
{
    const float line = overlays_.detectorX;
    // A shot lies on the line when it is within a relative tolerance of 1e-6 of detectorX, or 1e-6
    // absolute when detectorX is near zero; detectorX = 5 allows 5e-6. A hidden detector has no
    // line.
    return overlays_.detectorVisible && std::fabs(shot.x - line) <= 1e-6f * std::max(1.0f, std::fabs(line));
}

void QuantumGLView::drawMeasurementMarkers()
{
    if (!overlays_.markersVisible || markers_.empty())
        return;
    QPainter painter(this);
    preparePainter(painter, imageRect());
    const double radius = overlays_.markerSize / 2.0;

    // Detections on the detector's line are shown on a dark strip of screen
    // beside it, spread across the strip, so that each reads as a point of its
    // own and none hides under the line.
    const ScreenStrip strip = screenStripFor(overlays_.markerSize);
    const double lineX = worldToWidget(overlays_.detectorX, 0.0f).x();
    // The strip lies left of the detector line. Its inner edge is the gap plus one marker radius
    // away, and its outer edge is one strip width further.
    const double stripInner = lineX - strip.gap - radius;
    const double stripOuter = stripInner - strip.width;
    // The dark backing is drawn only when at least one shot lies on the line.
    const bool onScreen =
        std::any_of(markers_.begin(), markers_.end(), [this](const MeasurementShot& s) { return onDetectorLine(s); });
    if (onScreen) {
        const float ey = geometry_.worldExtentY;
        const double top = worldToWidget(overlays_.detectorX, ey / 2.0f).y();
        const double bottom = worldToWidget(overlays_.detectorX, -ey / 2.0f).y();
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 170));
        // The backing extends a radius plus 2 px beyond both edges, so whole markers fit on it.
        painter.drawRect(QRectF(QPointF(stripOuter - radius - 2.0, top), QPointF(stripInner + radius + 2.0, bottom)));
    }

    painter.setPen(QPen(QColor(255, 245, 170, 230), 0.8));
    painter.setBrush(QColor(255, 210, 80, 215));
    for (std::size_t k = 0; k < markers_.size(); ++k) {
        const MeasurementShot& shot = markers_[k];
        QPointF at = worldToWidget(shot.x, shot.y);
        if (onDetectorLine(shot))
            at.setX(stripInner - strip.width * screenSpread(k));
        painter.drawEllipse(at, radius, radius);
    }
}

void QuantumGLView::drawSectionLine()
{
    if (!overlays_.sectionVisible)
        return;
    const float ex = geometry_.worldExtentX;
    const float ey = geometry_.worldExtentY;
    const QRectF image = imageRect();
    QPainter painter(this);
    preparePainter(painter, image);
    painter.setPen(dashedPen(QColor(255, 170, 70, 225), 1.6));
    painter.setBrush(Qt::NoBrush);

    const float c = overlays_.sectionCoordinate;
    // An orientation of 0 gives a horizontal line at y = c, and any other value gives a vertical
    // line at x = c.
    const bool horizontal = overlays_.sectionOrientation == 0;
    QPointF from;
    QPointF to;
    QString label;
    if (horizontal) {
        from = worldToWidget(-ex / 2.0f, c);
        to = worldToWidget(ex / 2.0f, c);
        // The label shows two decimals, so c = 1.5 reads "Y=1.50".
        label = QStringLiteral("Y=%1").arg(static_cast<double>(c), 0, 'f', 2);
    } else {
        from = worldToWidget(c, ey / 2.0f);
        to = worldToWidget(c, -ey / 2.0f);
        label = QStringLiteral("X=%1").arg(static_cast<double>(c), 0, 'f', 2);
    }
    painter.drawLine(from, to);

    // The line is always drawn and clipped, but the label appears only when the line's position
    // lies within the image on the crossing axis.
    const bool inside = horizontal ? (image.top() <= from.y() && from.y() <= image.bottom())
                                   : (image.left() <= from.x() && from.x() <= image.right());
    if (!inside)
        return;
    const QPointF anchor =
        horizontal ? QPointF(image.left() + 8.0, from.y() - 6.0) : QPointF(from.x() + 6.0, image.top() + 18.0);
    QFont font = painter.font();
    // The font is at least 13 px. pixelSize() returns −1 for a font sized in points, in which case
    // this also gives 13.
    font.setPixelSize(std::max(font.pixelSize(), 13));
    font.setWeight(63);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    // The backing box wraps the text, measured from its baseline anchor, with 4 px of padding at
    // the sides and 3 px above and below.
    const QRectF box(anchor.x() - 4.0, anchor.y() - metrics.ascent() - 3.0, metrics.horizontalAdvance(label) + 8.0,
                     metrics.height() + 6.0);
    painter.setPen(QPen(QColor(255, 210, 135, 150), 1.0));
    painter.setBrush(QColor(0, 0, 0, 190));
    painter.drawRoundedRect(box, 4.0, 4.0, Qt::AbsoluteSize);
    painter.setPen(QColor(255, 218, 145));
    painter.drawText(anchor, label);
}

void QuantumGLView::drawFluxTube()
{
    const float radius = overlays_.fluxTubeRadius;
    if (!overlays_.fluxTubeVisible || !(radius > 0.0f))
        return;
    QPainter painter(this);
    preparePainter(painter, imageRect());
    const float x = overlays_.fluxTubeX;
    const float y = overlays_.fluxTubeY;
    const QPointF centre = worldToWidget(x, y);
    // One scale along both axes: the tube is round on screen.
    const double r = std::fabs(worldToWidget(x + radius, y).x() - centre.x());
    // The tube is skipped when the mapping yields a non-finite centre or radius.
    if (!std::isfinite(r) || !std::isfinite(centre.x()) || !std::isfinite(centre.y()))
        return;

    // The tube stands out of the dark field as a bright ring, hatched inside
    // so that what the field shows in it still shows between the lines.
    const QColor ring(230, 160, 255, 240);
    painter.setPen(QPen(ring, 2.0));
    painter.setBrush(QBrush(QColor(215, 150, 255, 200), Qt::BDiagPattern));
    painter.drawEllipse(centre, r, r);

    // The field through the tube: a dot points out of the screen, a cross into it.
    const float flux = overlays_.fluxQuanta;
    // The mark is 30% of the radius, kept between 1.5 and 5 px: a radius of 10 px gives 3.
    const double mark = std::clamp(0.3 * r, 1.5, 5.0);
    // Zero flux draws no mark, leaving only the hatched ring.
    if (flux > 0.0f) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ring);
        painter.drawEllipse(centre, mark, mark);
    } else if (flux < 0.0f) {
        painter.setPen(QPen(ring, 1.6));
        painter.drawLine(centre + QPointF(-mark, -mark), centre + QPointF(mark, mark));
        painter.drawLine(centre + QPointF(-mark, mark), centre + QPointF(mark, -mark));
    }
}

void QuantumGLView::drawEditorShapePreview()
{
    // The preview exists only while a drag is in progress with the editor enabled.
    if (!editor_.enabled || !editor_.dragging)
        return;
    QPainter painter(this);
    preparePainter(painter, imageRect());
    painter.setPen(dashedPen(QColor(255, 220, 80, 230), 2.0));
    painter.setBrush(QColor(255, 220, 80, 35));
    const QPointF p0 = worldToWidget(editor_.dragStartX, editor_.dragStartY);
    const QPointF p1 = worldToWidget(editor_.dragCurrentX, editor_.dragCurrentY);
    if (editor_.tool == PotentialEditorShape::kCircle) {
        // The circle is centred on the drag start and runs through the pointer, with the radius
        // measured on screen.
        const double r = std::hypot(p1.x() - p0.x(), p1.y() - p0.y());
        painter.drawEllipse(p0, r, r);
    } else {
        // Every tool other than the circle previews as the rectangle spanned by the drag's two
        // corners.
        painter.drawRect(QRectF(p0, p1).normalized());
    }
}

} // namespace vxo
