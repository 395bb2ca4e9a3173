/*
 * Holds the view's settings, overlay data and navigation state, and marks the view for repainting
 * when they change. Display and overlay setters clamp their argument and write it into the
 * display_ or overlays_ struct through store(), so a value equal to the old one causes no repaint.
 * Setters for bulk data (contours, markers, current field, detector flux) replace their member and
 * always repaint. setFrame rebuilds frame_ from the fields, recomputes the world extent and either
 * keeps or resets zoom and pan. It then sets texturesDirty_ so the next paint uploads the new
 * data. The navigation helpers map between widget points and world coordinates through the same
 * image rectangle that the picture is drawn in.
 */
#include "view/QuantumGLView.h"

#include "core/ComplexField2D.h"
#include "core/PotentialField2D.h"
#include "view/ViewSettingRules.h"

#include <QOpenGLShaderProgram>
#include <QWidget>

#include <cmath>
#include <utility>

// The view's construction, its setters and the frame. The OpenGL passes live
// in QuantumGLViewPipeline.cpp, the painted overlays in
// QuantumGLViewOverlays.cpp, mouse navigation and shape drawing in
// QuantumGLViewInteraction.cpp.

namespace vxo {

namespace {

// Two floats are the same setting unless they differ by more than this.
constexpr double kFloatTolerance = 1e-6;

// A lower bound alone: a NaN argument becomes the bound.
float atLeast(float value, float lower) { return value >= lower ? value : lower; }

// Reports a change only when the two values differ by more than 1e-6. For example, 0.5 then
// 0.5000005 returns false, keeps 0.5 and skips the repaint. A NaN on either side makes the
// comparison false, so the NaN is stored and reported as a change on every call.
bool store(float& field, float value)
{
    if (std::fabs(static_cast<double>(field) - static_cast<double>(value)) <= kFloatTolerance)
        return false;
    field = value;
    return true;
}

// Exact comparison for the integer, enum and bool settings. A float argument picks the
// non-template overload above, because an exact non-template match is preferred over a template.
template <typename T>
bool store(T& field, T value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

QuantumGLView::QuantumGLView(QWidget* parent) : QOpenGLWidget(parent)
{
    // Expanding lets the layout give the viewport all spare space beyond sizeHint. StrongFocus
    // lets a click or Tab give the view keyboard focus, so keyPressEvent can receive the Home key.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(
        QStringLiteral("Mouse wheel: zoom around cursor | Middle-drag: pan | Home or middle double-click: reset view"));
}

QuantumGLView::~QuantumGLView()
{
    // The base class deletes the context after this destructor; the clean-up
    // hook must not run on a half-destroyed view.
    QObject::disconnect(contextConnection_);
    // context() is null when the widget was never shown, and then there is nothing to release.
    // makeCurrent is needed so the GL deletions act on this view's own context.
    if (context()) {
        makeCurrent();
        releaseGlResources();
        doneCurrent();
    }
}

QSize QuantumGLView::sizeHint() const { return QSize(800, 600); }

QSize QuantumGLView::minimumSizeHint() const { return QSize(320, 240); }

// update() only posts a paint request, and Qt merges several requests into one paint. A burst of
// setter calls from one tick therefore draws one frame.
void QuantumGLView::scheduleRepaint() { update(); }

// --- Display settings -------------------------------------------------------

void QuantumGLView::setPalette(std::uint32_t palette)
{
    if (store(display_.palette, palette))
        scheduleRepaint();
}

void QuantumGLView::setDisplayScale(std::uint32_t scale)
{
    if (store(display_.displayScale, scale))
        scheduleRepaint();
}

void QuantumGLView::setExposureEv(float ev)
{
    if (store(display_.exposureEv, ev))
        scheduleRepaint();
}

void QuantumGLView::setGamma(float gamma)
{
    // Gamma has only a floor. A value of 0 or a NaN becomes 0.05, which keeps the gamma a positive
    // number.
    if (store(display_.gamma, atLeast(gamma, 0.05f)))
        scheduleRepaint();
}

void QuantumGLView::setPostPreview(std::uint32_t stage)
{
    if (store(display_.postPreview, stage))
        scheduleRepaint();
}

void QuantumGLView::setBloomThreshold(float threshold)
{
    // Clamped to [0, 1] before the change test, so 1.4 and 1.0 count as the same setting and the
    // second call does not repaint.
    if (store(display_.brightThreshold, clampUpperFirst(threshold, 0.0f, 1.0f)))
        scheduleRepaint();
}

void QuantumGLView::setBloomSoftKnee(float knee)
{
    if (store(display_.softKnee, clampUpperFirst(knee, 0.0f, 0.5f)))
        scheduleRepaint();
}

void QuantumGLView::setBlurSpread(float spread)
{
    if (store(display_.blurSpread, clampUpperFirst(spread, 0.25f, 8.0f)))
        scheduleRepaint();
}

void QuantumGLView::setBloomStrength(float strength)
{
    if (store(display_.bloomStrength, clampUpperFirst(strength, 0.0f, 5.0f)))
        scheduleRepaint();
}

void QuantumGLView::setToneMapOperator(std::uint32_t op)
{
    if (store(display_.toneMapOperator, op))
        scheduleRepaint();
}

// --- Overlay settings and data ---------------------------------------------

void QuantumGLView::setPotentialOverlayVisible(bool visible)
{
    if (store(overlays_.potentialOverlayVisible, visible))
        scheduleRepaint();
}

void QuantumGLView::setPotentialOverlayOpacity(float opacity)
{
    if (store(overlays_.potentialOverlayOpacity, clampUpperFirst(opacity, 0.0f, 1.0f)))
        scheduleRepaint();
}

void QuantumGLView::setPotentialContoursVisible(bool visible)
{
    if (store(overlays_.potentialContoursVisible, visible))
        scheduleRepaint();
}

void QuantumGLView::setPotentialContourOpacity(float opacity)
{
    if (store(overlays_.potentialContourOpacity, clampUpperFirst(opacity, 0.0f, 1.0f)))
        scheduleRepaint();
}

void QuantumGLView::setPotentialContourWidth(float width)
{
    if (store(overlays_.potentialContourWidth, clampUpperFirst(width, 0.5f, 4.0f)))
        scheduleRepaint();
}

void QuantumGLView::setPotentialContours(const PotentialContourSet& contours)
{
    // The whole set is copied in with no change test, so even an identical set repaints.
    potentialContours_ = contours;
    scheduleRepaint();
}

void QuantumGLView::clearPotentialContours()
{
    potentialContours_ = PotentialContourSet();
    scheduleRepaint();
}

void QuantumGLView::setProbabilityContoursVisible(bool visible)
{
    if (store(overlays_.probabilityContoursVisible, visible))
        scheduleRepaint();
}

void QuantumGLView::setProbabilityContourOpacity(float opacity)
{
    if (store(overlays_.probabilityContourOpacity, clampUpperFirst(opacity, 0.0f, 1.0f)))
        scheduleRepaint();
}

void QuantumGLView::setProbabilityContourWidth(float width)
{
    if (store(overlays_.probabilityContourWidth, clampUpperFirst(width, 0.5f, 4.0f)))
        scheduleRepaint();
}

void QuantumGLView::setProbabilityContours(const ProbabilityContourSet& contours)
{
    probabilityContours_ = contours;
    scheduleRepaint();
}

void QuantumGLView::clearProbabilityContours()
{
    probabilityContours_ = ProbabilityContourSet();
    scheduleRepaint();
}

void QuantumGLView::setCurrentOverlayVisible(bool visible)
{
    if (store(overlays_.currentVisible, visible))
        scheduleRepaint();
}

void QuantumGLView::setCurrentMode(std::uint32_t mode)
{
    if (store(overlays_.currentMode, mode))
        scheduleRepaint();
}

void QuantumGLView::setCurrentSpacing(std::int32_t pixels)
{
    // The explicit template argument makes the bounds the same type as the pixel count. For
    // example, 5 becomes 12 and 500 becomes 120.
    if (store(overlays_.currentSpacing, clampUpperFirst<std::int32_t>(pixels, 12, 120)))
        scheduleRepaint();
}

void QuantumGLView::setCurrentScale(float scale)
{
    if (store(overlays_.currentScale, clampUpperFirst(scale, 0.1f, 5.0f)))
        scheduleRepaint();
}

void QuantumGLView::setStreamlineLength(std::int32_t pixels)
{
    if (store(overlays_.streamlineLength, clampUpperFirst<std::int32_t>(pixels, 60, 800)))
        scheduleRepaint();
}

std::shared_ptr<const ProbabilityCurrent2D> QuantumGLView::noCurrent()
{
    // One empty field for every view: a hidden overlay clears at each tick.
    static const auto empty = std::make_shared<const ProbabilityCurrent2D>();
    return empty;
}

void QuantumGLView::setCurrentField(const ProbabilityCurrent2D& current)
{
    // Copies the caller's field into a new shared object that the view then owns, so the caller
    // may change its own field afterwards.
    setCurrentField(std::make_shared<const ProbabilityCurrent2D>(current));
}

void QuantumGLView::setCurrentField(std::shared_ptr<const ProbabilityCurrent2D> current)
{
    // A null pointer maps to the shared empty field. This keeps current_ non-null, so
    // currentField() can always dereference it.
    current_ = current ? std::move(current) : noCurrent();
    scheduleRepaint();
}

void QuantumGLView::clearCurrentField() { setCurrentField(nullptr); }

void QuantumGLView::setMeasurementMarkersVisible(bool visible)
{
    if (store(overlays_.markersVisible, visible))
        scheduleRepaint();
}

void QuantumGLView::setMeasurementMarkerSize(float pixels)
{
    if (store(overlays_.markerSize, clampUpperFirst(pixels, 1.0f, 12.0f)))
        scheduleRepaint();
}

void QuantumGLView::setMeasurementMarkers(const std::vector<MeasurementShot>& markers)
{
    markers_ = markers;
    scheduleRepaint();
}

void QuantumGLView::clearMeasurementMarkers()
{
    markers_.clear();
    scheduleRepaint();
}

void QuantumGLView::setDetectorVisible(bool visible)
{
    if (store(overlays_.detectorVisible, visible))
        scheduleRepaint();
}

void QuantumGLView::setDetector(float x, float thickness, std::int32_t bins)
{
    // The detector's fields are written with no change test, and the position x is not clamped.
    // Thickness has a floor of 0.01, and the bin count is kept in [8, 256].
    overlays_.detectorX = x;
    overlays_.detectorThickness = atLeast(thickness, 0.01f);
    overlays_.detectorBins = clampUpperFirst<std::int32_t>(bins, 8, 256);
    scheduleRepaint();
}

void QuantumGLView::setFluxTube(bool visible, float x, float y, float radius, float fluxQuanta)
{
    // All five values are stored exactly as given; no clamping or checking is done here.
    overlays_.fluxTubeVisible = visible;
    overlays_.fluxTubeX = x;
    overlays_.fluxTubeY = y;
    overlays_.fluxTubeRadius = radius;
    overlays_.fluxQuanta = fluxQuanta;
    scheduleRepaint();
}

void QuantumGLView::setDetectorDistribution(const std::vector<double>& rowFlux, bool referenceVisible)
{
    detectorFlux_ = rowFlux;
    // The reference flag is set together with the distribution, and it keeps its value after
    // clearDetectorDistribution.
    overlays_.detectorReferenceVisible = referenceVisible;
    scheduleRepaint();
}

void QuantumGLView::clearDetectorDistribution()
{
    detectorFlux_.clear();
    scheduleRepaint();
}

void QuantumGLView::setCrossSectionLineVisible(bool visible)
{
    if (store(overlays_.sectionVisible, visible))
        scheduleRepaint();
}

void QuantumGLView::setCrossSectionLine(std::uint32_t orientation, float coordinate)
{
    // Orientation and coordinate are stored without range checks.
    overlays_.sectionOrientation = orientation;
    overlays_.sectionCoordinate = coordinate;
    scheduleRepaint();
}

// --- Frame ------------------------------------------------------------------

void QuantumGLView::setFrame(const ComplexField2D& psi, const PotentialField2D& potential, std::uint32_t viewMode)
{
    // Rebuilt in place on every refresh: the arrays keep their storage. A grid
    // mismatch throws before anything is written.
    QuantumTextureFrame2D::assignFromField(psi, potential, frame_);
    display_.viewMode = viewMode;

    // Physical width is step times cell count; for example, dx 0.1 with nx 256 gives 25.6.
    geometry_.worldExtentX = psi.dx() * static_cast<float>(psi.nx());
    geometry_.worldExtentY = psi.dy() * static_cast<float>(psi.ny());
    // Written so that a NaN extent (an infinite step times 0 cells) counts as 0.
    const float ex = geometry_.worldExtentX > 0.0f ? geometry_.worldExtentX : 0.0f;
    const float ey = geometry_.worldExtentY > 0.0f ? geometry_.worldExtentY : 0.0f;
    ViewNavigation& nav = geometry_.navigation;
    // The new extents are compared with the previous view extents. Repeating a 25.6 x 25.6 domain
    // keeps zoom and pan and only re-clamps the pan. A domain that grows to 51.2 resets to zoom 1
    // and pan (0, 0).
    const bool sameSize = std::fabs(static_cast<double>(ex) - nav.viewExtentX) <= kFloatTolerance &&
                          std::fabs(static_cast<double>(ey) - nav.viewExtentY) <= kFloatTolerance;
    nav.viewExtentX = ex;
    nav.viewExtentY = ey;
    if (sameSize) {
        vxo::clampPan(nav);
    } else {
        nav.zoom = 1.0f;
        nav.panX = 0.0f;
        nav.panY = 0.0f;
    }
    geometry_.cellDx = psi.dx();
    geometry_.cellDy = psi.dy();
    // The pixels are only uploaded on the next paint; until then the GL textures hold the previous
    // frame.
    texturesDirty_ = true;
    scheduleRepaint();
}

// --- Navigation ---------------------------------------------------------------

QRectF QuantumGLView::imageRect() const
{
    // Uses the dimensions of the uploaded textures, not those of frame_. Between setFrame and the
    // next paint, the rectangle therefore matches the picture that is actually on screen.
    const QSizeF shape = pictureShape(geometry_.navigation, uploadedWidth_, uploadedHeight_);
    // The pixels the render pass draws the picture in: a centred fit in
    // fractional pixels would stand up to half a pixel off them.
    return drawnImageRect(shape.width(), shape.height(), width(), height(), devicePixelRatioF());
}

bool QuantumGLView::widgetToWorld(const QPointF& point, float& x, float& y) const
{
    double wx = 0.0;
    double wy = 0.0;
    // On a false result x and y are left untouched, so callers must check the return value before
    // using them.
    if (!vxo::widgetToWorld(imageRect(), geometry_.navigation, point, wx, wy))
        return false;
    x = static_cast<float>(wx);
    y = static_cast<float>(wy);
    return true;
}

QPointF QuantumGLView::worldToWidget(float x, float y) const
{
    return vxo::worldToWidget(imageRect(), geometry_.navigation, x, y);
}

void QuantumGLView::widgetToTexture(double u, double v, float& x, float& y) const
{
    double wx = 0.0;
    double wy = 0.0;
    // Skips imageRect and maps u and v through the navigation alone. Unlike widgetToWorld, x and y
    // are always written.
    imageToWorld(geometry_.navigation, u, v, wx, wy);
    x = static_cast<float>(wx);
    y = static_cast<float>(wy);
}

void QuantumGLView::clampPan() { vxo::clampPan(geometry_.navigation); }

} // namespace vxo
