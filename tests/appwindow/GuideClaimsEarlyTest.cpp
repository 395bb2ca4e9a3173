// The guides of the guided experiments 0 to 26 (free motion, barriers, slits,
// obstacles, traps and the double well's two-level protocols) against what
// the program shows at each preset's settings. Each claim is a number a
// guide quotes in both languages; how it is measured follows the guide's own
// "look at".

#include "GuideClaims.h"

#include "core/FFT2D.h"
#include "core/FourierGrid.h"
#include "core/SquareBarrier1D.h"
#include "document/ExperimentCatalogue.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace vxo::test {
namespace {

// Checks that the figures the guides of experiments 0 to 26 quote match what the program computes
// or shows for each preset. Small helpers build readings, which are functions from a shared
// GuideRun to a number. A reading loads, edits or runs a preset through the run, then reads a spin
// box, the prepared packet, the observables history, a summary label or the wave field itself.
// earlyClaims pairs each quoted phrase with a tolerance and a reading, and the tests hand slices
// of that list, by preset range, to checkClaims. Some readings use the state an earlier entry of
// the same preset left, so the list's order matters. A last test checks that the controls the
// guides name show those words.
constexpr double kPi = 3.14159265358979323846;

// A run's clock is a sum of steps and may fall a rounding short of a time
// that a guide names: the step at that time is the first one past this much
// before it.
constexpr double kClockSlack = 1e-3;

// The momentum and the width of the packet the window shown prepared (it
// must not have stepped), and the Mass m of its form.
double px(GuideRun& r) { return r.prepared().meanPx; }
// The Mass as the form's spin box holds it in the window shown. Every formula here that needs m
// reads it this way, so it follows whichever preset was loaded or edited last.
double mass(GuideRun& r) { return r.spinBox("massSpinBox"); }
// Used as sigma by spreadWidth and by the collapse formulas. It comes from the prepared packet,
// not from the Sigma spin box, so it is the width the program actually built.
double sigma(GuideRun& r) { return r.prepared().sigmaX; }

// What the run shows at `time` of the observables history's newest sample.
template <typename Read>
std::function<double(GuideRun&)> observed(int preset, double time, Read read)
{
    // The reading captures preset, time and the reader by value. The claim list can therefore hold
    // it and call it later on whatever run the test passes in.
    return [preset, time, read](GuideRun& r) {
        // The run is brought to `time` first. The sample read is then whatever the history took
        // last; it is not picked by its time stamp.
        r.at(preset, time);
        // `read` receives a whole ObservableSample, so one helper serves any field: total energy,
        // Sigma X, Mean Y and so on.
        return read(r.window().observableHistory().newest());
    };
}

// How far the packet's centre has moved per unit time when the run reaches
// `time`, from where the run's first observation saw it.
std::function<double(GuideRun&)> travelledPerTime(int preset, double time)
{
    // Captures preset and time by value like the other reading builders, so the claim can be
    // called on any run.
    return [=](GuideRun& r) {
        // The history is the whole run from its first sample up to `time`. The reference is used
        // at once, before anything else can move the run.
        const std::vector<ObservableSample>& seen = r.at(preset, time).observableHistory().samples();
        // The rate is the slope between the first and the last sample, not an instantaneous
        // velocity. For the free packet of preset 0 (px 2.5, m 1) the centre moves steadily, so t
        // = 0 to 4 reads 2.5 whatever the spreading. A history of a single sample gives 0/0, which
        // is NaN.
        return (seen.back().meanX - seen.front().meanX) / (seen.back().time - seen.front().time);
    };
}

// A control of the form as Load leaves it.
std::function<double(GuideRun&)> setting(int preset, const char* spinBox)
{
    // The control name is captured as a raw pointer to a string literal, which lives for the whole
    // program.
    return [preset, spinBox](GuideRun& r) {
        // asLoaded puts the preset into the state Load leaves, before any step.
        r.asLoaded(preset);
        // The spin box's value as the form shows it. Claims with tolerance 0 use this for figures
        // typed straight into the preset's form.
        return r.spinBox(spinBox);
    };
}

// A number that follows from the preset as Load leaves it: `formula` of its
// form and of the packet it prepared (a kinetic energy from the packet's
// momentum, a diffraction angle from its wavelength and the slit's width).
std::function<double(GuideRun&)> fromLoad(int preset, std::function<double(GuideRun&)> formula)
{
    // `formula` is a std::function held by value, so lambdas from the claim list can be passed in
    // directly.
    return [preset, formula](GuideRun& r) {
        // Loading first means that px, mass and sigma, called inside the formula, all read this
        // preset's packet and form.
        r.asLoaded(preset);
        // For example, px 2.5 and m 1 give Ekin = 2.5^2/2 = 3.125, the figure guides 0, 1, 2, 3, 5
        // and 7 quote.
        return formula(r);
    };
}

// The Scattering probabilities figure after `key` when the run pauses itself,
// with the form first changed by `edit` (none: the preset as loaded).
std::function<double(GuideRun&)> pausedFigure(int preset, const char* key,
                                              std::function<void(MainWindow&)> edit = nullptr)
{
    // Everything is captured by copy, including `edit`, so the same reading can be called more
    // than once and still reload with that edit.
    return [=](GuideRun& r) {
        // The stop condition for an edited run: it goes until separated() holds, rather than until
        // the preset's own pause.
        const auto split = [](GuideRun& g) { return g.separated(); };
        // Without an edit the run goes to its own pause; with one, it goes until separated()
        // holds. Either way the cap is 60 time units, and a run that stops for neither gives NaN
        // rather than a figure of an unfinished scattering.
        if (!(edit ? r.until(preset, split, 60.0, edit) : r.paused(preset, 60.0)))
            return std::numeric_limits<double>::quiet_NaN();
        // Reads the number after `key` in the Probabilities row of the Scattering diagnostics,
        // e.g. "packet T=" (the packet-averaged plane-wave T) or "P_T=" (the run's own measured
        // share).
        return figureAfter(r.diagnostics("Scattering", "Probabilities"), key);
    };
}

// The time at which the run pauses itself.
std::function<double(GuideRun&)> pauseTime(int preset)
{
    // Captured by copy: `preset` alone decides which run is paused.
    return [=](GuideRun& r) {
        // NaN both when the run reaches 60 without pausing and when pausedItself() is false. Only
        // the preset's own automatic pause gives a time, e.g. about 6.7 for the barrier and 6.2
        // for tunnelling.
        return r.paused(preset, 60.0) && r.pausedItself() ? r.now() : std::numeric_limits<double>::quiet_NaN();
    };
}

// A figure of the plane-wave theory row with the form changed by `edit`.
std::function<double(GuideRun&)> planeWaveFigure(int preset, const char* key,
                                                 std::function<void(MainWindow&)> edit = nullptr)
{
    // Captured by copy so the edit is applied afresh on every call.
    return [=](GuideRun& r) {
        // edited reloads the preset with `edit` applied; without an edit, asLoaded is used.
        if (edit)
            r.edited(preset, edit);
        else
            r.asLoaded(preset);
        // The Plane-wave theory row is stationary theory of the form, so no stepping is needed.
        // Preset 1 at V0 2 and a 0.64 reads T=0.840 and R=0.160; with the thickness 2.08 it reads
        // 1.000, since then q a = 3.12 is close to pi.
        return figureAfter(r.diagnostics("Tunneling", "Plane-wave theory"), key);
    };
}

// Builds the most common edit: one spin box set to one value.
std::function<void(MainWindow&)> set(const char* spinBox, double value)
{
    // The returned function captures the name and the value by copy. It can be handed to edited,
    // until or editedRun and applied later, on each reload.
    return [=](MainWindow& w) { setValue(w, spinBox, value); };
}

// The resonance the double-barrier page finds in its energy scan between
// `from` and `to`: the sweep's peak, and its full width at half maximum,
// where the half maximum is found by scans a thousandth wide on either flank
// (the peak of a scan on a flank is its end nearer the resonance).
struct Peak {
    // The energy of the sweep's peak, read after "E=" from the summary's "sweep peak" part onward.
    double energy;
    // The full width at half maximum in energy. Its inverse is the lifetime the guide quotes as
    // hbar/Gamma with hbar = 1, e.g. 1/0.41 = 2.4.
    double width;
};
// Each call reloads preset 7 and leaves its scan limits at the last flank scan, so a claim that
// reads the resonance summary afterwards must reload first. The bisection takes about log2 of the
// distance in thousandths per flank: from 3.12 to 4.4 is 1280 thousandths, about ten scans.
Peak pageResonance(GuideRun& r, double from, double to)
{
    // Preset 7 is the double barrier. The page's energy scan follows the two scan-limit spin boxes
    // set below.
    MainWindow& w = r.loaded(7);
    // One scan between `low` and `high`, captured by reference so every call works on the same
    // window and limits.
    const auto sweepPeak = [&](double low, double high, const char* key) {
        setValue(w, "resonanceScanMinSpinBox", low);
        setValue(w, "resonanceScanMaxSpinBox", high);
        // The refresh tick makes the summary label show the scan just set; without it the label
        // would still hold the previous limits' result.
        MainWindowProbe::refreshTick(w);
        const QString summary = r.label("resonanceSummaryLabel");
        // The key is looked up only from "sweep peak" on, so an "E=" or "T=" earlier in the
        // summary is not taken.
        return figureAfter(summary.mid(summary.indexOf(QLatin1String("sweep peak"))), key);
    };
    // Bisection middles are rounded to this grid and flank scans are one step wide. Inside and
    // outside therefore always stay a whole number of steps apart.
    constexpr double kStep = 0.001; // the scan limits' last decimal
    // The full-range scan gives the peak's energy, and a second identical scan its T. Half of that
    // T is the level the search looks for on both flanks.
    const double energy = sweepPeak(from, to, "E=");
    const double top = sweepPeak(from, to, "T=");
    // T at `e` on the flank that runs from the peak out to `outside`.
    const auto flank = [&](double e, double outside) {
        // A one-step scan on the side of `e` away from the peak: [e, e + 0.001] on the upper
        // flank, [e - 0.001, e] on the lower. T falls away from the peak, so the scan's sweep peak
        // is T at `e` itself.
        return outside > energy ? sweepPeak(e, e + kStep, "T=") : sweepPeak(e - kStep, e, "T=");
    };
    // `outside` is the end of the range on this flank. The range must reach past half maximum, or
    // the crossing found is that end.
    const auto halfMaximum = [&](double outside) {
        // Starts at the peak, where T is above half maximum by construction.
        double inside = energy;
        // Stops once the two ends are one step apart. Both stay on the grid, so the distance is a
        // whole number of steps and the middle always lies strictly between them.
        while (std::abs(outside - inside) > 1.5 * kStep) {
            // The midpoint, rounded to the 0.001 grid of the scan limits. Peak 3.12 and end 4.40
            // give 3.76 first.
            const double middle = std::round(0.5 * (inside + outside) / kStep) * kStep;
            (flank(middle, outside) > top / 2 ? inside : outside) = middle;
        }
        // The mean of the last two grid points puts the half-maximum crossing within half a step.
        return 0.5 * (inside + outside);
    };
    // The upper crossing minus the lower one. For the loaded preset scanned from 2.0 to 4.4 this
    // is about 0.41; from 0.3 to 1.5 it is about 0.04.
    return {energy, halfMaximum(to) - halfMaximum(from)};
}

// The column of psi nearest x = `screen`.
std::uint64_t screenColumn(const ComplexField2D& psi, double screen)
{
    // Inverts x = (i - (nx - 1)/2) dx, the cell-centred coordinates used throughout, and rounds.
    // With, say, nx = 256 and dx = 0.16, x = 8 gives 50 + 127.5 = 177.5, which lround takes to
    // column 178. `screen` must lie on the grid; the result is not clamped.
    return std::uint64_t(std::lround(screen / psi.dx() + (psi.nx() - 1) / 2.0));
}

// What the disc of the obstacle preset does to its packet by t = 6 once its
// Radius is set to `radius`: the packet's Sigma Y, and the shares of the
// scattered wave (the run minus the free packet) that lie within 30 degrees
// of straight ahead and of straight back, seen from the disc's centre. The
// free packet is the prepared one moved by the free propagator
// exp(-i hbar k^2 t/(2m)) in Fourier space, which is how the run moves it
// wherever there is no potential. Kept per radius: the claims on one run
// read it once.
struct DiscScattering {
    // The packet's Sigma Y from the observables at t = 6.
    double sigmaY;
    // The axis density over the brightest point on the line x = 3, from shadowDepth.
    double shadow;
    // The share of the scattered probability within 30 degrees of +x, seen from the disc's centre.
    double ahead;
    // The share within 30 degrees of -x. Each cone is 60 of 360 degrees, so evenly spread
    // scattering would give about 0.17 to each.
    double back;
};

// How deep the disc's shadow is at t = 6: the density on the axis across
// x = 3 (the Cross-section, Vertical: vary Y, Fixed X 3) as a share of the
// brightest point across that line. The grid has no row on the axis: the two
// rows astride it.
double shadowDepth(const ComplexField2D& psi)
{
    // The line x = 3 lies behind the disc, where the guide's cross-section is taken.
    constexpr double kAcross = 3.0;
    const std::uint64_t column = screenColumn(psi, kAcross);
    // The brightest is taken over the whole column, so the depth is measured against the lobes
    // beside the shadow.
    double brightest = 0.0;
    for (std::uint64_t j = 0; j < psi.ny(); ++j)
        brightest = std::max(brightest, double(std::norm(psi.at(column, j))));
    // When ny is even, the rows ny/2 - 1 and ny/2 sit half a cell either side of y = 0, and their
    // mean is taken as the axis value.
    const double axis = 0.5 * (std::norm(psi.at(column, psi.ny() / 2 - 1)) + std::norm(psi.at(column, psi.ny() / 2)));
    // Near 0 means a deep shadow: about 0.02 at Radius 1.8 against 0.25 at 0.6. A column that is
    // all zero gives 0/0.
    return axis / brightest;
}

// Returns the three figures at t = 6 for one Radius, running preset 5 only the first time that
// Radius is asked for.
DiscScattering discScattering(GuideRun& r, double radius)
{
    // The static cache is keyed by radius alone. It lasts the whole test program and is shared by
    // every GuideRun.
    static std::map<double, DiscScattering> found;
    // On a hit, `r` is not touched, so the run stays wherever the previous claim left it.
    if (found.count(radius))
        return found[radius];
    constexpr int kObstaclePreset = 5;
    constexpr double kTime = 6.0;
    ComplexField2D free;
    // One run of preset 5 with the Radius edited, stopped at the first check with the clock at 6,
    // less a billionth. The cap of 7 bounds a run that never gets there.
    r.until(
        kObstaclePreset,
        [&free](GuideRun& g) {
            // The check made with the clock still at 0 copies the field, which gives the prepared
            // packet to propagate freely below.
            if (g.now() == 0.0)
                free = g.shown().waveField();
            return g.now() >= kTime - 1e-9;
        },
        kTime + 1.0, set("circleRadiusSpinBox", radius));
    const MainWindow& w = r.shown();
    const ComplexField2D& psi = w.waveField();
    // hbar and the mass come from the solver's parameters, not from the form, so the free
    // propagator uses what the run itself used.
    const double hbar = w.schroedingerSolver().parameters().hbar, m = w.schroedingerSolver().parameters().mass;
    // Into Fourier space, where the free evolution is a phase per mode.
    FFT2D::forward(free);
    for (std::uint64_t j = 0; j < free.ny(); ++j)
        for (std::uint64_t i = 0; i < free.nx(); ++i) {
            // The wave numbers of the FFT indices i and j for this grid's size and spacing.
            const double kx = fftWaveNumber(i, free.nx(), free.dx()), ky = fftWaveNumber(j, free.ny(), free.dy());
            // exp(-i hbar (kx^2 + ky^2) t/(2m)) with t = r.now(). That is the time the run
            // actually reached, which may pass 6 by part of a step, so the run's field and the
            // free field belong to the same instant.
            free.at(i, j) *= Complex(std::polar(1.0, -hbar * (kx * kx + ky * ky) * r.now() / (2.0 * m)));
        }
    // Back to position space: the packet as it would be with no potential at all.
    FFT2D::inverse(free);
    // The disc's centre from the form. Angles are measured from it, not from the grid centre.
    const double discX = control<QDoubleSpinBox>(w, "circleCenterXSpinBox")->value();
    const double discY = control<QDoubleSpinBox>(w, "circleCenterYSpinBox")->value();
    double all = 0.0, ahead = 0.0, back = 0.0;
    for (std::uint64_t j = 0; j < psi.ny(); ++j)
        for (std::uint64_t i = 0; i < psi.nx(); ++i) {
            // Cell coordinates relative to the disc, on the same centred grid as screenColumn.
            const double x = (double(i) - (psi.nx() - 1) / 2.0) * psi.dx() - discX;
            const double y = (double(j) - (psi.ny() - 1) / 2.0) * psi.dy() - discY;
            const double scattered =
                std::norm(std::complex<double>(psi.at(i, j)) - std::complex<double>(free.at(i, j)));
            // atan2 gives the direction in (-180, 180] degrees; its absolute value runs from 0
            // straight ahead (+x) to 180 straight back.
            const double fromAhead = std::abs(std::atan2(y, x)) * 180.0 / kPi;
            all += scattered;
            // Ahead takes up to 30 degrees either side of +x, back from 150 on. Directions in
            // between count only in `all`, so ahead + back stays at or below 1.
            ahead += fromAhead <= 30.0 ? scattered : 0.0;
            back += fromAhead >= 150.0 ? scattered : 0.0;
        }
    // Stores the figures and returns them in one step. Sigma Y is the newest sample's, at the
    // run's final clock.
    return found[radius] = {w.observableHistory().newest().sigmaY, shadowDepth(psi), ahead / all, back / all};
}

// The first dark point above the axis of a profile along y sampled on the
// rows of `psi`: the first minimum that the next maximum outshines by half
// again, so that a shoulder on the flank of a lobe is not taken for a dark
// fringe.
double firstDarkY(const std::vector<double>& profile, const ComplexField2D& psi)
{
    // Starts on row ny/2, the first above the axis (ny - 1)/2 when ny is even. Each pass slides
    // down to a minimum and then climbs to the next maximum.
    for (std::uint64_t j = psi.ny() / 2; j + 1 < psi.ny();) {
        // Goes down while values do not rise. Equal values are passed over, so `dark` is the last
        // row of a flat bottom.
        while (j + 1 < psi.ny() && profile[j + 1] <= profile[j])
            ++j;
        const std::uint64_t dark = j;
        // Climbs while values do not fall, to the top of the next lobe.
        while (j + 1 < psi.ny() && profile[j + 1] >= profile[j])
            ++j;
        // The minimum counts as dark only if that maximum exceeds 1.5 times it; otherwise the
        // search goes on from the maximum. Values 10, 6, 5, 5.5, 9 give dark at 5, since 9 > 7.5.
        // A zero minimum passes against any positive maximum.
        if (profile[j] > 1.5 * profile[dark])
            return (dark - (psi.ny() - 1) / 2.0) * psi.dy();
    }
    // NaN when the profile never dips that much before the top row, as with a single broad lobe.
    // Callers pass the NaN through to the claim.
    return std::numeric_limits<double>::quiet_NaN();
}

// The first dark point of |psi|^2 along y on the column nearest x = `screen`
// (the Cross-section Vertical: vary Y at Fixed X).
double firstDarkY(const ComplexField2D& psi, double screen)
{
    // The guide's Fixed X column, found by the same rounding as everywhere else.
    const std::uint64_t column = screenColumn(psi, screen);
    // One value per row, so firstDarkY's row indices match psi's.
    std::vector<double> profile(psi.ny());
    for (std::uint64_t j = 0; j < psi.ny(); ++j)
        profile[j] = std::norm(psi.at(column, j));
    // A snapshot of one column at the present time, unlike darkDirectionOnScreen, which sums over
    // ticks.
    return firstDarkY(profile, psi);
}

// The first dark direction, in degrees from the axis, that the wave passing
// a screen at x = `screen` leaves on it: |psi|^2 along the screen summed over
// the ticks of the run up to `time` (as the detector screen accumulates it),
// with the form first changed by `edit`.
std::function<double(GuideRun&)> darkDirectionOnScreen(int preset, double screen, double time,
                                                       std::function<void(MainWindow&)> edit = nullptr)
{
    // Captured by copy, so each call runs the edited preset afresh into a fresh profile.
    return [=](GuideRun& r) {
        // Starts empty and is sized by the first check.
        std::vector<double> profile;
        r.until(
            preset,
            [&](GuideRun& g) {
                // The field of the window at this check; the stop condition doubles as the
                // accumulator.
                const ComplexField2D& psi = g.window().waveField();
                // Only the first call grows the vector, filled with zeros. Later calls ask for the
                // same size and keep the sums.
                profile.resize(psi.ny(), 0.0);
                for (std::uint64_t j = 0; j < psi.ny(); ++j)
                    profile[j] += std::norm(psi.at(screenColumn(psi, screen), j));
                // Stops at `time` less a billionth; the cap is time + 1.
                return g.now() >= time - 1e-9;
            },
            time + 1.0, edit);
        // atan of the dark row's height over the screen distance, in degrees: y = 5.6 on the
        // screen at x = 8 reads atan(0.7) = 35 degrees. NaN passes through when no dark point is
        // found.
        return std::atan(firstDarkY(profile, r.window().waveField()) / screen) * 180.0 / kPi;
    };
}

// The single slit of height `height` in the wall made opaque as its guide
// makes it, 1.0 wide.
std::function<void(MainWindow&)> slitInOpaqueWall(double height)
{
    // An edit for the single-slit preset, applied on reload.
    return [=](MainWindow& w) {
        // A wall 1.0 thick lets almost nothing through (the guide quotes T = 0.007), so only the
        // slit passes the wave.
        setValue(w, "singleSlitWallWidthSpinBox", 1.0);
        // The slit height is set after the wall width, as the guide orders them.
        setValue(w, "singleSlitHeightSpinBox", height);
    };
}

// The wavelength of the packet the window shown holds: 2 pi over the phase
// it gains per cell along x at its centre (the spacing of the wave fronts
// that View Phase arg(psi) draws).
double fieldWavelength(GuideRun& r)
{
    // The field of the window shown, which must hold the prepared packet unstepped.
    const ComplexField2D& psi = r.shown().waveField();
    // Column and row of the packet's centre, taken from the form's Center X and Center Y.
    const std::uint64_t i = screenColumn(psi, r.spinBox("centerXSpinBox"));
    const std::uint64_t j = std::uint64_t(std::lround(r.spinBox("centerYSpinBox") / psi.dy() + (psi.ny() - 1) / 2.0));
    // The phase step from the centre cell to its right neighbour, arg(psi(i+1) conj(psi(i))), lies
    // in (-pi, pi]. The figure therefore holds only while px dx < pi.
    const double phasePerCell =
        std::arg(std::complex<double>(psi.at(i + 1, j)) * std::conj(std::complex<double>(psi.at(i, j))));
    // 2 pi dx over the phase step: with px 2.5 and dx 0.16 the step is 0.4 rad and the wavelength
    // 2 pi x 0.16/0.4 = 2.51.
    return 2.0 * kPi * psi.dx() / phasePerCell;
}

// The wavelength of the packet that Load prepares.
double loadedWavelength(GuideRun& r, int preset)
{
    // asLoaded first, so the field is the prepared packet at the form's centre.
    r.asLoaded(preset);
    // That wavelength underlies the lambda/w and lambda/d ratios and the diffraction angles of the
    // slit guides.
    return fieldWavelength(r);
}

// The wavelength of the packet that Load prepares with Momentum px set to
// `momentum`.
std::function<double(GuideRun&)> packetWavelength(int preset, double momentum)
{
    // Captured by copy, so the momentum edit is applied on each call.
    return [=](GuideRun& r) {
        // Reloads with the new momentum, so the field read is the newly prepared packet: px 4
        // gives 2 pi/4 = 1.57, px 5 gives 1.26.
        r.edited(preset, [=](MainWindow& window) { setValue(window, "momentumSpinBox", momentum); });
        // Read straight after the reload, before any step.
        return fieldWavelength(r);
    };
}

// A figure of the packet that Load prepares with Momentum px set to `momentum`.
std::function<double(GuideRun&)> editedPacket(int preset, double momentum, double PreparedPacket::*figure)
{
    // Same reload as packetWavelength; only the figure read differs.
    return [=](GuideRun& r) {
        r.edited(preset, [=](MainWindow& window) { setValue(window, "momentumSpinBox", momentum); });
        // The member pointer picks the prepared figure, e.g. &PreparedPacket::meanPx to check that
        // px 5 was taken (Ekin 12.5).
        return r.prepared().*figure;
    };
}

// The number after `key` in a summary's text, looked up after `section`
// (empty: from the start).
double sectionFigure(const QString& text, const char* section, const char* key)
{
    // An empty `section` is recognised by its first character. A section that is missing gives -1
    // and so NaN, rather than a figure from elsewhere in the text.
    const int from = section[0] ? text.indexOf(QLatin1String(section)) : 0;
    // Only the first occurrence of `section` counts, and `key` is the first occurrence after it.
    return from < 0 ? std::numeric_limits<double>::quiet_NaN() : figureAfter(text.mid(from), key);
}

// A figure of a summary label at `time` (0: as Load leaves it): the number
// after `key`, looked up after `section` when the label quotes the key more
// than once ("live" for the run's own populations beside the two-level
// theory's).
std::function<double(GuideRun&)> summaryFigure(int preset, double time, const char* label, const char* section,
                                               const char* key)
{
    // The label is read after at(), so it reflects the run at `time`.
    return [=](GuideRun& r) {
        r.at(preset, time);
        // The section narrows the search where a key repeats: "live" then "Plower=" reads the
        // run's own lower population, not the two-level model's.
        return sectionFigure(r.label(label), section, key);
    };
}

// The extreme of an observable over the run up to `time`, sampled at every
// observation the run records.
template <typename Read>
std::function<double(GuideRun&)> extremeUntil(int preset, double time, bool largest, Read read)
{
    // Captured by copy; `largest` chooses a maximum or a minimum.
    return [=](GuideRun& r) {
        // The history covers the whole run up to `time`, including the first sample.
        r.at(preset, time);
        // The starting sentinels, ±1e300, come back as they are from a history with no samples,
        // far outside any tolerance.
        double best = largest ? -1e300 : 1e300;
        for (const ObservableSample& s : r.window().observableHistory().samples())
            best = largest ? std::max(best, read(s)) : std::min(best, read(s));
        // For the trap, the largest Sigma X up to 4 pi includes the prepared width 1 at the start.
        return best;
    };
}

// The time of the extreme of an observable over the samples from `from` to
// `to`.
template <typename Read>
double extremeTimeIn(const std::vector<ObservableSample>& samples, double from, double to, bool largest, Read read)
{
    // `when` stays NaN if no sample falls in the range.
    double best = largest ? -1e300 : 1e300, when = std::numeric_limits<double>::quiet_NaN();
    for (const ObservableSample& s : samples) {
        // Samples before `from` are skipped. Those after `to` are skipped only beyond kClockSlack,
        // so a sample a rounding past `to` still counts.
        if (s.time < from || s.time > to + kClockSlack)
            continue;
        // The strict comparison keeps the earliest of equal extremes.
        if (largest ? read(s) > best : read(s) < best) {
            best = read(s);
            when = s.time;
        }
    }
    // For preset 8 searched from 8 to 16, the lowest Mean X falls at the full period, 12.57.
    return when;
}

// The time of that extreme over the run from `from` to `to`.
template <typename Read>
std::function<double(GuideRun&)> extremeTime(int preset, double from, double to, bool largest, Read read)
{
    // Captured by copy; every call runs to `to` again.
    return [=](GuideRun& r) {
        // at() runs to `to` first, and its window supplies the history that is searched.
        return extremeTimeIn(r.at(preset, to).observableHistory().samples(), from, to, largest, read);
    };
}

// The plane-wave transmission of the thin wall at the packet's energy, as
// the program's own square-barrier reference gives it.
double wallTransmission(GuideRun& r, double width)
{
    // Ekin from the prepared packet and the form: 3.125 for px 2.5 and m 1.
    const double e = px(r) * px(r) / (2.0 * mass(r));
    // The wall's V0 comes from the single-slit form, and `width` lets one helper give T at the
    // preset's 0.32 and at 1.0.
    return SquareBarrier1D::compute(e, r.spinBox("singleSlitV0SpinBox"), width, mass(r), 1.0).transmission;
}

// Radians to degrees, for the claims that quote angles.
double degrees(double radians) { return radians * 180.0 / kPi; }

// The observables history of the preset run to `time` with the form first
// changed by `edit`.
const std::vector<ObservableSample>& editedRun(GuideRun& r, int preset, double time,
                                               const std::function<void(MainWindow&)>& edit)
{
    // Stops at the first check with the clock at `time` less a billionth; the cap is time + 1.
    r.until(
        preset, [time](GuideRun& g) { return g.now() >= time - 1e-9; }, time + 1.0, edit);
    // The window's own history. Callers that keep it past the next run copy it, as
    // breathingInTheTrap and softenedQuench do.
    return r.window().observableHistory().samples();
}

// The observables at the step at `time` of the preset run with the form first
// changed by `edit`: whole ticks while the next one ends before `time`, then
// single steps.
const ObservableSample& editedAt(GuideRun& r, int preset, double time, const std::function<void(MainWindow&)>& edit)
{
    // `last` below zero marks the first check, which has no previous clock to measure a tick from.
    double last = -1.0, tick = 0.0;
    r.until(
        preset,
        [&](GuideRun& g) {
            // The clock's advance since the previous check, 0 at the first.
            tick = last < 0.0 ? 0.0 : g.now() - last;
            last = g.now();
            // Stops as soon as one more tick of that size would pass `time` less kClockSlack.
            // Ticks of 0.16 towards time 2 stop at 1.92, since 1.92 + 0.16 passes 1.999.
            return g.now() + tick > time - kClockSlack;
        },
        time, edit);
    // Single solver steps then take the clock to within kClockSlack of `time`, so the sample read
    // is the step at `time` rather than the next tick past it.
    while (r.now() < time - kClockSlack)
        r.window().stepOnce();
    // The newest sample after those steps.
    return r.window().observableHistory().newest();
}

// The trap preset run to t = 8 with Sigma set to 0.6: the packet breathes.
// Kept, so that the claims on its first half period and on its period read
// one run.
const std::vector<ObservableSample>& breathingInTheTrap(GuideRun& r)
{
    // A static copy of the history, shared by every GuideRun and kept for the whole test program.
    static std::vector<ObservableSample> history;
    // Filled only on the first call. Later calls return it untouched and run nothing.
    if (history.empty())
        history = editedRun(r, 8, 8.0, set("sigmaSpinBox", 0.6));
    // Preset 8 run to t = 8 with Sigma 0.6, so both the half period near pi and the full period
    // near 2 pi lie inside it.
    return history;
}

// The trap's angular frequency sqrt(k / m) from the loaded scene and form.
double trapOmega(GuideRun& r)
{
    // front() is the trap, the scene's first object, and curvatureX is its k. k 0.25 with m 1
    // gives sqrt(0.25) = 0.5. The call moves the run back to the loaded preset.
    return std::sqrt(double(r.asLoaded(8).scene().objects().front().curvatureX) / r.spinBox("massSpinBox"));
}

// The detuning ensemble's mean P1 that the Ramsey summary predicts, with the
// form first changed by `edit`.
double ensembleMeanP1(GuideRun& r, int preset, const std::function<void(MainWindow&)>& edit)
{
    // Two-level theory figures need no stepping, so an edited reload is enough.
    r.edited(preset, edit);
    // The "ensemble" part of the summary holds the mean over the detuned members.
    return sectionFigure(r.label("ramseySummaryLabel"), "ensemble", "mean P1=");
}

// An edit giving the plain Ramsey sequence at the same spread.
std::function<void(MainWindow&)> withoutEcho(double sigma)
{
    return [sigma](MainWindow& w) {
        // Unchecking the echo removes the refocusing pulse, so the echo claims can be compared
        // with it: 57 percent at 0.06, 52 at 0.12.
        control<QCheckBox>(w, "ramseyEchoEnabledCheckBox")->setChecked(false);
        // The ensemble's sigma detuning, the spread of the members.
        setValue(w, "ramseyEnsembleSigmaSpinBox", sigma);
    };
}

// exp(-pi Delta^2/(2 hbar alpha)) from the gap and the rate alpha that the
// Landau-Zener page shows for the loaded sweep.
double landauZenerFormula(GuideRun& r, int preset)
{
    // Loads the preset; the formula needs only the page's static figures.
    r.at(preset, 0.0);
    const QString summary = r.label("landauZenerSummaryLabel");
    // Gap and rate are the page's own figures, so this checks the page's Pdiab against the
    // formula.
    const double gap = figureAfter(summary, "gap="), alpha = figureAfter(summary, "d(epsilon)/dt=");
    // With hbar = 1: gap 0.305 and rate 0.41 give exp(-pi x 0.093/0.82) = exp(-0.356) = 0.70. The
    // rate 0.041 of the 40-long sweep gives about 0.03.
    return std::exp(-kPi * gap * gap / (2.0 * alpha));
}

// The Landau-Zener probability the page predicts for the sweep with the
// form first changed by `edit`.
std::function<double(GuideRun&)> sweepPdiab(int preset, std::function<void(MainWindow&)> edit)
{
    // The edit is captured by copy and applied on each reload.
    return [=](GuideRun& r) {
        r.edited(preset, edit);
        // The page's Pdiab once the sweep is edited: Duration 8 halves the rate and gives about
        // 0.49, and End value -0.2 about 0.011.
        return figureAfter(r.label("landauZenerSummaryLabel"), "Pdiab=");
    };
}

// The plane-wave T of the Barrier page's barrier at the packet's energy, as
// the guides print it: 1/(1 + V0^2 sin^2(q a)/(4E(E - V0))) above the barrier,
// with sinh and kappa = sqrt(2m(V0 - E)) below it.
double squareBarrierFormula(GuideRun& r)
{
    // Ekin from the prepared packet: 3.125.
    const double e = px(r) * px(r) / (2.0 * mass(r));
    const double v0 = r.spinBox("barrierV0SpinBox");
    const double a = r.spinBox("barrierThicknessSpinBox");
    // Above the barrier sin(q a), below it sinh(kappa a). The square root is of 2m|E - V0|, with
    // hbar 1.
    const double s =
        e > v0 ? std::sin(std::sqrt(2.0 * mass(r) * (e - v0)) * a) : std::sinh(std::sqrt(2.0 * mass(r) * (v0 - e)) * a);
    // The absolute value gives 4E(V0 - E) below the barrier. With V0 2 and a 0.64: q = 1.5,
    // sin(0.96)^2 = 0.671, T = 1/(1 + 4 x 0.671/14.06) = 0.840. Preset 2 (V0 4.5) gives 0.344.
    return 1.0 / (1.0 + v0 * v0 * s * s / (4.0 * e * std::abs(e - v0)));
}

// The width sigma sqrt(1 + (hbar t/(2 m sigma^2))^2) of a free packet at `t`
// for the Sigma and the Mass of the form shown.
double spreadWidth(GuideRun& r, double t)
{
    // sigma from the prepared packet, so an edited Sigma counts once the preset is reloaded.
    const double s = sigma(r);
    // With hbar = 1: sigma 1 and m 1 give sqrt(1 + (4/2)^2) = 2.24 at t = 4 and sqrt(17) = 4.12 at
    // t = 8. Sigma 0.5 gives 0.5 sqrt(1 + 4^2) = 2.06 at t = 2.
    return s * std::sqrt(1.0 + std::pow(t / (2.0 * mass(r) * s * s), 2.0));
}

// A figure of the Ramsey summary with the form first changed by `edit`.
std::function<double(GuideRun&)> ramseyFigureAfter(int preset, const char* section, const char* key,
                                                   std::function<void(MainWindow&)> edit)
{
    // Reloads with the edit on each call. An edit with an empty body reads the preset as loaded by
    // the same path.
    return [=](GuideRun& r) {
        r.edited(preset, edit);
        // The section picks "two-level model final" or "ensemble", whose keys repeat elsewhere in
        // the summary.
        return sectionFigure(r.label("ramseySummaryLabel"), section, key);
    };
}

// The end of the loaded pulse sequence: two pulses, the free time and, with
// the echo on, the refocusing pulse.
std::function<double(GuideRun&)> ramseySequenceEnd(int preset)
{
    // Loads the preset and reads only the form.
    return [=](GuideRun& r) {
        r.at(preset, 0.0);
        // The echo checkbox decides whether the refocusing pulse counts.
        const bool echo = control<QCheckBox>(r.window(), "ramseyEchoEnabledCheckBox")->isChecked();
        // No start time is added, so the end is counted from t = 0. Preset 22 gives 2 x 14.35 +
        // 5.5 = 34.2; preset 23 with F 15.75 gives 44.45; with the 25.75 echo, presets 24 and 26
        // give 59.95 and 70.2.
        return 2.0 * r.spinBox("ramseyPulseDurationSpinBox") + r.spinBox("ramseyFreeDurationSpinBox") +
               (echo ? r.spinBox("ramseyEchoDurationSpinBox") : 0.0);
    };
}

// The transition frequency omega0 the Ramsey page computes for the loaded well.
double ramseyOmega0(GuideRun& r, int preset)
{
    // Loads the preset; the figure is the page's own.
    r.at(preset, 0.0);
    // The page's "omega12=", 0.304940 for these presets, is what the guides call omega0.
    return figureAfter(r.label("ramseySummaryLabel"), "omega12=");
}

// The time over which a member's detuning turns its phase against the
// nominal member's: the free time F and 2/pi of each pulse, F + 4 tau/pi.
double ramseyEffectiveTime(GuideRun& r)
{
    // With F 15.75 and tau 14.35: 15.75 + 4 x 14.35/pi = 34.0. With F 5.5 it is 23.8.
    return r.spinBox("ramseyFreeDurationSpinBox") + 4.0 * r.spinBox("ramseyPulseDurationSpinBox") / kPi;
}

// The phase omega0 F of the free time, or with `withPulse` omega0 (tau + F)
// from the start of the first pulse to the start of the second, for the
// omega0 of the page and the loaded durations.
double ramseyPhase(GuideRun& r, int preset, bool withPulse)
{
    // omega0 from the page; the durations from the form, loaded by that same call.
    const double omega0 = ramseyOmega0(r, preset);
    // For preset 22 (F 5.5, tau 14.35): omega0 F = 0.30494 x 5.5 = 1.68 rad, and omega0 (tau + F)
    // = 6.05 rad.
    return omega0 *
           (r.spinBox("ramseyFreeDurationSpinBox") + (withPulse ? r.spinBox("ramseyPulseDurationSpinBox") : 0.0));
}

// The gap at the end tilt, from the Stueckelberg phases of the two holds:
// during the hold the two branches are split by that gap alone.
double stueckelbergEndGap(GuideRun& r)
{
    // Each preset is loaded in turn, so the run is left on 21.
    const auto phaseAndHold = [&r](int preset) {
        r.at(preset, 0.0);
        // The summary's Stueckelberg phase and the form's hold for that preset.
        return std::pair<double, double>(figureAfter(r.label("stueckelbergSummaryLabel"), "phase="),
                                         r.spinBox("linearSweepHoldDurationSpinBox"));
    };
    const auto constructive = phaseAndHold(20);
    const auto destructive = phaseAndHold(21);
    // Presets 20 and 21 differ only in the hold (4 and 7), so the phase difference over the hold
    // difference is the gap alone. A gap of 0.87 gives 2.6 rad over the 3 extra time units and a
    // fringe period 2 pi/0.87 = 7.2.
    return (destructive.first - constructive.first) / (destructive.second - constructive.second);
}

// The hold near `guess` at which the two-level theory's final lower-branch
// population peaks or dips: the vertex of the parabola through the page's
// figures at the guess and a step either side, Hold at End set each time.
std::function<double(GuideRun&)> stueckelbergFringeExtremum(int preset, double guess)
{
    return [=](GuideRun& r) {
        // Steps of 0.3 around the guess.
        constexpr double kStep = 0.3;
        double lower[3];
        for (int i = 0; i < 3; ++i) {
            // Three reloads, with the hold at guess - 0.3, guess and guess + 0.3; the page
            // recomputes the two-level model each time.
            r.edited(preset, set("linearSweepHoldDurationSpinBox", guess + (i - 1) * kStep));
            lower[i] = figureAfter(r.label("stueckelbergSummaryLabel"), "two-level model final Plower=");
        }
        // The vertex offset h (y0 - y2)/(2 (y0 - 2 y1 + y2)) serves a peak and a dip alike. Equal
        // readings make the denominator zero, and then no finite vertex comes out. The guess must
        // lie within about a step of the extremum for the parabola to fit.
        return guess + kStep * (lower[0] - lower[2]) / (2.0 * (lower[0] - 2.0 * lower[1] + lower[2]));
    };
}

// The run's own best return: the live lower-branch population two time
// units after the return passage, for hold times `guess` and a step either
// side, and the vertex of the parabola through them (`value`: the live
// population at the hold itself instead).
std::function<double(GuideRun&)> stueckelbergRunReturn(int preset, double guess, bool value = false)
{
    return [=](GuideRun& r) {
        // Wider steps than the model's, since each point costs a full run.
        constexpr double kStep = 0.4;
        const auto liveLower = [&](double hold) {
            // Loads the preset to read the sweep's durations from its form.
            r.at(preset, 0.0);
            // Duration + hold + Return duration + 2. For preset 20 at hold 4.3: 4 + 4.3 + 4 + 2 =
            // 14.3. No start time is added.
            const double end =
                r.spinBox("linearSweepDurationSpinBox") + hold + r.spinBox("linearSweepReturnDurationSpinBox") + 2.0;
            // A fresh run edited to this hold, stopped at `end` with a cap one unit later. A run
            // that does not get there gives NaN.
            if (!r.until(
                    preset, [end](GuideRun& g) { return g.now() >= end; }, end + 1.0,
                    set("linearSweepHoldDurationSpinBox", hold)))
                return std::numeric_limits<double>::quiet_NaN();
            // The run's own lower-branch population, found after "live bias" so that the model's
            // Plower is not taken.
            return sectionFigure(r.label("stueckelbergSummaryLabel"), "live bias", "Plower=");
        };
        // With `value` set, only the hold itself is run, e.g. 0.97 at 4.3.
        if (value)
            return liveLower(guess);
        double lower[3];
        for (int i = 0; i < 3; ++i)
            lower[i] = liveLower(guess + (i - 1) * kStep);
        // The same vertex formula as stueckelbergFringeExtremum, over holds 0.4 apart.
        return guess + kStep * (lower[0] - lower[2]) / (2.0 * (lower[0] - 2.0 * lower[1] + lower[2]));
    };
}

// Guide 12's try-this: the central barrier raised to 1.2 and the states
// computed again; the splitting the Double well page then gives.
double raisedCentralBarrierSplitting(GuideRun& r)
{
    // Loads the double well afresh.
    MainWindow& w = r.loaded(12);
    // Row 1 of the scene list is the central barrier, the scene's second object, 0.8 high.
    control<QListWidget>(w, "potentialSceneListWidget")->setCurrentRow(1);
    setValue(w, "rectangleV0SpinBox", 1.2);
    // Applying the change and recomputing the states follows the guide's steps; without Compute
    // states the summary would keep the old splitting.
    click(w, "updatePotentialObjectButton");
    click(w, "boundComputeButton");
    // The refresh tick lets the Double well summary show the new states.
    MainWindowProbe::refreshTick(w);
    // The window keeps the raised barrier, so later claims on preset 12 must reload. DeltaE reads
    // 0.250, and 2 pi/0.250 = 25.1.
    return figureAfter(r.label("doubleWellSummaryLabel"), "DeltaE=");
}

// The scene object `index` of the preset as Load leaves it.
const PotentialObject& loadedObject(GuideRun& r, int preset, std::size_t index)
{
    // Loads the preset.
    r.at(preset, 0.0);
    // The reference points into the window's scene, so it must be read before the next load or
    // edit; `index` must be below the object count.
    return r.window().scene().objects()[index];
}

// The energy of bound state `index` as the Bound states page lists it
// ("n=2   E=0.26455   nodes=1").
double listedBoundEnergy(GuideRun& r, int preset, int index)
{
    // Loads the preset; the list is filled from Load on.
    r.at(preset, 0.0);
    const auto* states = control<QComboBox>(r.window(), "boundStateComboBox");
    // Items are the listed states in order, index 0 being n = 1, and an index past the list gives
    // NaN. Differences give the periods: 2 pi/(1.05 - 0.066) = 6.37 and 2 pi/(0.264 - 0.066) =
    // 31.7.
    return index < states->count() ? figureAfter(states->itemText(index), "E=")
                                   : std::numeric_limits<double>::quiet_NaN();
}

// The curvature k = -A/sigma^2 at the bottom of the preset's Gaussian well:
// A exp(-x^2/(2 sigma^2)) = A - (A/(2 sigma^2)) x^2 + ...
double gaussianWellCurvature(GuideRun& r)
{
    // Preset 9's only object, the Gaussian well.
    const PotentialObject& well = loadedObject(r, 9, 0);
    // With A = -6 and sigma 3: k = 6/9 = 2/3. Then omega = sqrt(k/m) = 0.82, pi/omega = 3.85, and
    // the ground width sqrt(1/(2 sqrt(k m))) = 0.78. The float fields are cast to double before
    // the arithmetic.
    return -double(well.value) / (double(well.sigmaX) * double(well.sigmaX));
}

// The inner edge of the finite well's left (0) or right (1) wall.
double finiteWellEdge(GuideRun& r, int side)
{
    // Side 0 is scene object 0 and side 1 is object 1.
    const PotentialObject& wall = loadedObject(r, 10, std::size_t(side));
    // The left wall's inner edge is its right side, centre plus half width; the right wall's is
    // its left side. Edges at -4 and 4 give the width 8.
    return double(wall.centerX) + (side == 0 ? 0.5 : -0.5) * double(wall.width);
}

// Where the prepared state's density is least near the middle of the well:
// the node of an odd eigenstate, along the middle row.
double centralNodeX(GuideRun& r, int preset)
{
    // Loads the preset and reads the field it prepared.
    r.at(preset, 0.0);
    const ComplexField2D& psi = r.window().waveField();
    // The middle row; the search runs along x only.
    const std::uint64_t row = psi.ny() / 2;
    const double middle = (psi.nx() - 1) / 2.0;
    // Stays NaN if no cell lies within |x| < 2.
    double bestX = std::numeric_limits<double>::quiet_NaN(), least = 1e300;
    for (std::uint64_t i = 0; i < psi.nx(); ++i) {
        const double x = (double(i) - middle) * psi.dx();
        // Only cells with |x| < 2 count, so density falling off at the walls cannot win. The
        // strict comparison keeps the first of equal minima.
        if (std::abs(x) < 2.0 && std::norm(psi.at(i, row)) < least) {
            least = std::norm(psi.at(i, row));
            bestX = x;
        }
    }
    // For preset 10 the guide puts this node at x = 0.
    return bestX;
}

// The collapse experiment's packet run to `time` and measured once with
// Measure & collapse; the measured run is kept while it is still there.
MainWindow& collapsedAt(GuideRun& r, double time)
{
    // Preset 11, the collapse experiment.
    constexpr int kCollapsePreset = 11;
    // The spread readout shows "->" only once a measurement has been made.
    const bool measured = r.label("collapsePositionSpreadValueLabel").contains(QLatin1String("->"));
    // A run is reused only while it is measured and its clock lies in [time, time + 0.05], less a
    // billionth. Claims that step it further, as collapsedDoublingTime does, make the next call
    // load and measure again.
    if (!measured || r.now() < time - 1e-9 || r.now() > time + 0.05) {
        r.loaded(kCollapsePreset);
        r.at(kCollapsePreset, time);
        // Clicks Measure & collapse once.
        control<QAbstractButton>(r.window(), "collapsePositionButton")->click();
        // The refresh tick puts the collapse into the readouts.
        MainWindowProbe::refreshTick(r.window());
    }
    // The window, measured at `time`.
    return r.window();
}

// The momentum spread the readout gives after one collapse at t = 3 with the
// Resolution set to `resolution` (the run is left for the claims that
// collapse it with the preset's own resolution).
double collapsedWithResolution(GuideRun& r, double resolution)
{
    constexpr int kCollapsePreset = 11;
    // The edited run stops at t = 3, with a cap of 4 and the Resolution changed.
    r.until(
        kCollapsePreset, [](GuideRun& g) { return g.now() >= 3.0 - 1e-9; }, 4.0,
        set("collapseResolutionSpinBox", resolution));
    // Measures, then refreshes so that the momentum readout shows the result.
    click(r.window(), "collapsePositionButton");
    MainWindowProbe::refreshTick(r.window());
    // The figure after "-> " is the spread after the collapse; Resolution 0.2 gives about 2.5.
    const double spread = figureAfter(r.label("collapseMomentumSpreadValueLabel"), "-> ");
    // Reloading afterwards keeps this Resolution from reaching later claims, which collapse with
    // the preset's own 0.65.
    r.loaded(kCollapsePreset);
    return spread;
}

// The spread after the collapse as its readout gives it ("sigmaX 2.481 -> 0.629").
double collapsedSpread(GuideRun& r, const char* readout)
{
    // Measures at t = 3, or reuses such a measurement.
    collapsedAt(r, 3.0);
    // The figure after the arrow: 0.63 for the position spread, about 0.8 for the momentum.
    return figureAfter(r.label(readout), "-> ");
}

// The time the collapsed packet takes to double its width, run tick by tick.
double collapsedDoublingTime(GuideRun& r)
{
    // Measures at t = 3 first; the stepping below moves the run past reuse.
    MainWindow& w = collapsedAt(r, 3.0);
    const double start = r.now();
    // The collapsed width from the readout, the reference for the doubling.
    const double narrow = figureAfter(r.label("collapsePositionSpreadValueLabel"), "-> ");
    do {
        // One tick of stepping and one of observing, so each pass adds a sample to the history.
        MainWindowProbe::stepTick(w);
        MainWindowProbe::observeTick(w);
    } while (w.observableHistory().newest().sigmaX < 2.0 * narrow && r.now() < start + 10.0);
    return r.now() - start;
}

// The period of the packet's centre in the trap with Mass m set to `mass`:
// it starts at rest at a turning point, so its centre first crosses the trap
// centre a quarter period on (interpolated between samples). Kept per mass,
// so that the claims on one run read it once.
double swingPeriod(GuideRun& r, double mass)
{
    // The static cache is keyed by mass, shared by every GuideRun and kept for the whole program;
    // NaN is cached like any other value.
    static std::map<double, double> found;
    if (found.count(mass))
        return found[mass];
    // The run to 10 must hold the first crossing. At m 4, omega = sqrt(0.25/4) = 0.25, so the
    // quarter period 6.28 lies inside it.
    const std::vector<ObservableSample>& s = editedRun(r, 8, 10.0, set("massSpinBox", mass));
    double period = std::numeric_limits<double>::quiet_NaN();
    for (std::size_t i = 1; i < s.size() && std::isnan(period); ++i)
        if (s[i - 1].meanX < 0.0 && s[i].meanX >= 0.0) {
            const double step = s[i].time - s[i - 1].time, rise = s[i].meanX - s[i - 1].meanX;
            // Linear interpolation: the crossing lies -x_prev step/rise past the earlier sample's
            // time. Four times that is the period, which takes the packet to start at rest at t =
            // 0: 25.1 at m 4.
            period = 4.0 * (s[i - 1].time - s[i - 1].meanX * step / rise);
        }
    // Stores and returns in one step. No crossing leaves NaN.
    return found[mass] = period;
}

// The quench preset run past a period of its breathing with After set to
// 0.0625, kept for the claims that read it.
const std::vector<ObservableSample>& softenedQuench(GuideRun& r)
{
    // A static copy, shared by every GuideRun.
    static std::vector<ObservableSample> history;
    if (history.empty())
        history = editedRun(r, 13, 2.0 + kPi / 0.5 + 0.5, set("quenchAfterSpinBox", 0.0625));
    return history;
}

// The breathing period pi/omega of that quench: sigma_x^2 swings as a cosine
// of 2 omega (t - t_q) from its value at the quench, so it crosses the middle
// of its range a quarter period after the quench.
double softenedBreathingPeriod(GuideRun& r)
{
    // The cached copy, which the load inside setting() below leaves intact.
    const std::vector<ObservableSample>& s = softenedQuench(r);
    // The quench time from the loaded form, 2.
    const double quench = setting(13, "quenchTimeSpinBox")(r);
    double atQuench = std::numeric_limits<double>::quiet_NaN(), widest = 0.0;
    for (const ObservableSample& sample : s) {
        // Sigma X of the first sample at or after the quench.
        if (sample.time >= quench && std::isnan(atQuench))
            atQuench = sample.sigmaX;
        widest = std::max(widest, sample.sigmaX);
    }
    // The middle is taken between the squares, since it is sigma_x^2 that moves as a cosine.
    // Widths 1 and 2 give 2.5.
    const double middle = (atQuench * atQuench + widest * widest) / 2.0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        const double before = s[i - 1].sigmaX * s[i - 1].sigmaX, after = s[i].sigmaX * s[i].sigmaX;
        // The first upward crossing of the middle after the quench, interpolated linearly between
        // the two samples around it.
        if (s[i - 1].time >= quench && before < middle && after >= middle)
            return 4.0 * (s[i - 1].time + (middle - before) * (s[i].time - s[i - 1].time) / (after - before) - quench);
    }
    // NaN when no crossing follows the quench.
    return std::numeric_limits<double>::quiet_NaN();
}

// The trap frequency the Periodic drive page quotes for the loaded preset.
double driveOmega0(GuideRun& r, int preset)
{
    // Loads the preset; the figure is static.
    r.at(preset, 0.0);
    // The page's trap frequency: 0.5 for k 0.25 and m 1.
    return figureAfter(r.label("periodicDriveSummaryLabel"), "omega0=");
}

// The response factor A omega0^2/(omega0^2 - omega^2) of a shaken trap.
double shakenTrapResponse(GuideRun& r, int preset, double omega)
{
    // omega0 from the page and A from the form, which that call loaded.
    const double omega0 = driveOmega0(r, preset);
    // A 0.7, omega0 0.5 and omega 0.8 give 0.7 x 0.25/(0.25 - 0.64) = -0.45. omega equal to omega0
    // divides by zero, so the resonance claims use resonantSwing instead.
    return r.spinBox("periodicDriveAmplitudeSpinBox") * omega0 * omega0 / (omega0 * omega0 - omega * omega);
}

// |x(t)| = |(A/2)(sin(omega0 t) - omega0 t cos(omega0 t))| of the trap driven at
// resonance after `periods` periods.
double resonantSwing(GuideRun& r, double periods)
{
    // t is a whole number of periods, where sin(omega0 t) = 0 and cos(omega0 t) = 1.
    const double omega0 = driveOmega0(r, 15), t = periods * 2.0 * kPi / omega0;
    // So |x| = (A/2) omega0 t: 0.35 x 2 pi = 2.2 after one period and 6.6 after three.
    return std::abs(r.spinBox("periodicDriveAmplitudeSpinBox") / 2.0 *
                    (std::sin(omega0 * t) - omega0 * t * std::cos(omega0 * t)));
}

// The response factor A omega0^2/(omega0^2 - omega^2) = A/(1 - (omega/omega0)^2)
// from the figures the Periodic drive page shows once omega is set to `omega`.
double pageResponse(GuideRun& r, int preset, double omega)
{
    // Reloads with the new drive frequency, so the page recomputes its figures.
    r.edited(preset, set("periodicDriveOmegaSpinBox", omega));
    const QString page = r.label("periodicDriveSummaryLabel");
    // Both figures come from the page, not the form: omega 0.3 against omega0 0.5 gives 0.7/(1 -
    // 0.36) = 1.09.
    return figureAfter(page, "A=") / (1.0 - std::pow(figureAfter(page, "omega/omega0="), 2));
}

// The detuning omega - omega0 the Periodic drive page shows once omega is set
// to `omega`.
double pageDetuning(GuideRun& r, int preset, double omega)
{
    // Reloads with the new drive frequency.
    r.edited(preset, set("periodicDriveOmegaSpinBox", omega));
    const QString page = r.label("periodicDriveSummaryLabel");
    // omega 0.55 against 0.5 gives 0.05, a beat period of 2 pi/0.05 = 126.
    return figureAfter(page, "omega=") - figureAfter(page, "omega0=");
}

// The generalised Rabi frequency sqrt(detuning^2 + Omega_R^2) of the Rabi summary.
double rabiSummaryGeneralised(GuideRun& r, int preset)
{
    // Loads the preset; the summary is the page's RWA analysis.
    r.at(preset, 0.0);
    const QString text = r.label("rabiSummaryLabel");
    // Detuning 0.195 and Omega_R 0.117 give 0.227, and a period of 2 pi/0.227 = 27.6.
    return std::hypot(figureAfter(text, "detuning="), figureAfter(text, "OmegaR="));
}

// What `read` gives of the preset's run at `time`, the claim before's run reused.
std::function<double(GuideRun&)> lookedAgain(int preset, double time, std::function<double(GuideRun&)> read)
{
    // Captured by copy; `read` is any reading that looks at the window as it stands.
    return [=](GuideRun& r) {
        // The same preset and time as the claim before, so `read` sees the run that claim left.
        r.at(preset, time);
        // E.g. widestSoFar or shownFigure, neither of which moves the run itself.
        return read(r);
    };
}

// The widest the packet has been so far (Sigma X of the Time series).
double widestSoFar(GuideRun& r)
{
    // 0 when the history holds no samples.
    double widest = 0.0;
    // Over the whole history from the start, so a packet that only moves, without breathing, reads
    // its prepared width 1.
    for (const ObservableSample& s : r.window().observableHistory().samples())
        widest = std::max(widest, s.sigmaX);
    return widest;
}

// A figure after `key` of a summary label as the window shows it now.
std::function<double(GuideRun&)> shownFigure(const char* label, const char* key)
{
    // No run and no reload. The label is read as the previous reading left the window, so this
    // must follow one that set the run up, usually through lookedAgain.
    return [=](GuideRun& r) { return figureAfter(r.label(label), key); };
}

// The lowest or the highest of a Landau-Zener population over the ticks from
// `from` to `to`, of the preset as Load leaves it or as `edit` changes it:
// the curve the page's plot draws from the run's history, whose last value
// the summary shows at every tick (of the highest speed, past `from`). Kept per run, so that the claims on one
// stretch run it once.
std::function<double(GuideRun&)> sweepPageSpan(int preset, double from, double to, double ObservableSample::*population,
                                               bool highest, std::function<void(MainWindow&)> edit = nullptr)
{
    // Captured by copy; the stretch cache is shared by every call of every such reading.
    return [=](GuideRun& r) {
        // Lasts the whole test program. The key is the GuideRun's address, the preset and `from`;
        // population, `to` and `edit` are not part of it.
        static std::map<std::tuple<const void*, int, double>, std::vector<ObservableSample>> stretches;
        // Claims on one stretch must therefore share `to` and `edit`. Another stretch of the same
        // preset needs another `from`, as Duration 80's stretch from 80 to 120 has.
        const auto id = std::make_tuple(static_cast<const void*>(&r), preset, from);
        if (!stretches.count(id)) {
            // With an edit, the preset is reloaded edited and runs from its start. Without one,
            // the run is first brought to `from`.
            MainWindow& w = edit ? r.edited(preset, edit) : r.at(preset, from);
            // The page seen at 16x: a tick every 16 steps still draws each
            // swing with some twenty points.
            MainWindowProbe::setSpeedIndex(w, 6);
            // Steps and observes tick by tick, by the solver's own clock, until `to`, less a
            // billionth.
            while (w.schroedingerSolver().time() < to - 1e-9) {
                MainWindowProbe::stepTick(w);
                MainWindowProbe::observeTick(w);
            }
            std::vector<ObservableSample>& stretch = stretches[id];
            // Only samples the Landau-Zener analysis marks valid, with times in [from, to] to
            // within a billionth, join the stretch.
            for (const ObservableSample& sample : w.observableHistory().samples())
                if (sample.landauZenerValid && sample.time >= from - 1e-9 && sample.time <= to + 1e-9)
                    stretch.push_back(sample);
            // An edited run is replaced by a plain load, so later claims on the preset do not
            // inherit the edit.
            if (edit)
                r.loaded(preset);
        }
        // An empty stretch returns these sentinels as they are.
        double lowest = 1e300, largest = -1e300;
        for (const ObservableSample& sample : stretches[id]) {
            lowest = std::min(lowest, sample.*population);
            largest = std::max(largest, sample.*population);
        }
        // One stretch answers the lowest and the highest of any population: e.g. the right-state
        // population between 0.84 and 0.98.
        return highest ? largest : lowest;
    };
}

// Built once, on the first call, and returned by reference to every test.
const std::vector<GuideClaim>& earlyClaims()
{
    // Each entry holds the preset, the English and Italian phrases with the quoted figure in
    // braces, a tolerance and a reading, and some add a note. The reading is nullptr where a
    // phrase has nothing of its own to measure. Entries of one preset rely on their order where a
    // reading continues or rereads the run the previous one left.
    static const std::vector<GuideClaim> claims = {
        // 0 Free Wave Packet
        {0, "Sigma = {1} starts", "Sigma = {1} parte", 0.005, preparedFigure(0, &PreparedPacket::sigmaX)},
        {0, "x = {-8} with", "x = {-8} con", 0.005, preparedFigure(0, &PreparedPacket::meanX)},
        {0, "momentum px = {2.5}", "impulso px = {2.5}", 5e-4, preparedFigure(0, &PreparedPacket::meanPx)},
        {0, "(mass m = {1}, hbar", "(massa m = {1}, hbar", 0.0, setting(0, "massSpinBox")},
        {0, "hbar = 1)", "hbar = 1)", 0.0, nullptr},
        {0, "{40.96} x 40.96", "{40.96} x 40.96", 0.0, setting(0, "universeWidthSpinBox")},
        {0, "40.96 x {40.96}", "40.96 x {40.96}", 0.0, setting(0, "universeHeightSpinBox")},
        {0, "Ekin = px^2/(2m) = {3.125}", "Ekin = px^2/(2m) = {3.125}", 5e-4,
         fromLoad(0, [](GuideRun& r) { return px(r) * px(r) / (2.0 * mass(r)); })},
        {0, "sigma(t) = sigma sqrt(1 + (hbar t/(2 m sigma^2))^2), that is {2.24} at t = 4",
         "sigma(t) = sigma sqrt(1 + (hbar t/(2 m sigma^2))^2), cioe' {2.24} a t = 4", 0.005,
         fromLoad(0, [](GuideRun& r) { return spreadWidth(r, 4.0); })},
        {0, "hbar/(2 sigma) = {0.5}", "hbar/(2 sigma) = {0.5}", 5e-4, preparedFigure(0, &PreparedPacket::sigmaPx)},
        {0, "2 pi hbar/px = {2.51}", "2 pi hbar/px = {2.51}", 0.005, [](GuideRun& r) { return loadedWavelength(r, 0); }},
        {0, "({3.125} from the motion", "({3.125} dal moto", 5e-4, fromLoad(0, [](GuideRun& r) { return px(r) * px(r) / (2.0 * mass(r)); })},
        {0, "gives {4.12})", "{4.12})", 0.005, fromLoad(0, [](GuideRun& r) { return spreadWidth(r, 8.0); })},
        {0, "stays at {3.375} (3.125", "resta a {3.375} (3.125", 0.005, observed(0, 3.0, [](const ObservableSample& s) { return s.totalEnergy; })},
        {0, "plus {0.25} from", "piu' {0.25} dalla", 0.005,
         [](GuideRun& r) {
             // The kinetic energy of the motion: 2.5^2/2 = 3.125.
             const double motion = fromLoad(0, [](GuideRun& g) { return px(g) * px(g) / (2.0 * mass(g)); })(r);
             // The total energy at t = 3 less the motion's share leaves 0.25, the part the guide
             // puts down to the packet's width.
             return r.at(0, 3.0).observableHistory().newest().totalEnergy - motion;
         }},
        {0, "px/m = {2.5}", "px/m = {2.5}", 0.01,
         travelledPerTime(0, 4.0)},
        {0, "{2.24} at t = 4", "{2.24} a t = 4", 0.006, observed(0, 4.0, [](const ObservableSample& s) { return s.sigmaX; })},
        {0, "slope {2.5}", "pendenza {2.5}", 0.01,
         travelledPerTime(0, 4.0)},
        {0, "p_x = {2.5} while", "p_x = {2.5} mentre", 5e-4, [](GuideRun& r) { return shownPacket(r.at(0, 4.0)).meanPx; }},
        // The run goes on from the claims at t = 4, a tenth of a time unit at a time.
        {0, "about t = {6} the front", "circa t = {6} il fronte", 0.7,
         [](GuideRun& r) {
             // Steps the run on by 0.1 from t = 4, with the loop's condition doing the work, until
             // the norm falls below 0.999 or t reaches 20.
             for (double t = 4.0; r.at(0, t).observableHistory().newest().norm >= 0.999 && t < 20.0; t += 0.1) {
             }
             // The clock at the first time the norm has dropped, tolerance 0.7 around the guide's
             // t = 6.
             return r.now();
         }},
        {0, "({3.5} at t = 8", "({3.5} a t = 8", 0.06, observed(0, 8.0, [](const ObservableSample& s) { return s.sigmaX; })},
        {0, "Sigma to {0.5}: the spreading rate hbar/(2 m sigma^2)", "Sigma a {0.5}: la velocita' di allargamento hbar/(2 m sigma^2)", 0.0, nullptr},
        {0, "the formula gives {2.06} at t = 2", "la formula da' {2.06} a t = 2", 0.005,
         [](GuideRun& r) {
             // Reloads with Sigma 0.5, so that sigma() reads the new prepared width.
             r.edited(0, set("sigmaSpinBox", 0.5));
             // 0.5 sqrt(1 + (2/(2 x 0.25))^2) = 0.5 sqrt(17) = 2.06.
             return spreadWidth(r, 2.0);
         }},
        {0, "{2.06} at t = 2, as Sigma X shows", "{2.06} a t = 2, come mostra Sigma X", 0.005,
         [](GuideRun& r) { return editedAt(r, 0, 2.0, set("sigmaSpinBox", 0.5)).sigmaX; }},
        {0, "Mass m to {2}: the packet", "Mass m a {2}: il pacchetto", 0.0, nullptr},

        // 1 Barrier Scattering (E > V0)
        {1, "(x = {-8}, Sigma 1", "(x = {-8}, Sigma 1", 0.005, preparedFigure(1, &PreparedPacket::meanX)},
        {1, "Sigma {1}, px 2.5", "Sigma {1}, px 2.5", 0.005, preparedFigure(1, &PreparedPacket::sigmaX)},
        {1, "px {2.5}, Ekin", "px {2.5}, Ekin", 5e-4, preparedFigure(1, &PreparedPacket::meanPx)},
        {1, "Ekin = {3.125})", "Ekin = {3.125})", 5e-4, fromLoad(1, [](GuideRun& r) { return px(r) * px(r) / 2.0 / mass(r); })},
        {1, "V0 = {2.0} and", "V0 = {2.0} e", 0.0, setting(1, "barrierV0SpinBox")},
        {1, "a = {0.64} at x = 0", "a = {0.64} in x = 0", 0.0, setting(1, "barrierThicknessSpinBox")},
        {1, "a = 0.64 at x = {0}", "a = 0.64 in x = {0}", 0.0, setting(1, "barrierCenterXSpinBox")},
        {1, "Ex = {3.125} &gt; V0", "Ex = {3.125} &gt; V0", 5e-4, fromLoad(1, [](GuideRun& r) { return px(r) * px(r) / 2.0 / mass(r); })},
        {1, "wavelength {2.51}", "lunghezza d'onda {2.51}", 0.005, [](GuideRun& r) { return loadedWavelength(r, 1); }},
        {1, "({1.26}) apart", "({1.26})", 0.005, [](GuideRun& r) { return loadedWavelength(r, 1) / 2.0; }},
        {1, "near t = {6.7}, the run pauses", "verso t = {6.7}, la corsa", 0.05, pauseTime(1)},
        {1, "T = 1/(1 + V0^2 sin^2(q a)/(4E(E - V0))) with q = sqrt(2m(E - V0))/hbar = 1.5, giving T = {0.840}",
         "T = 1/(1 + V0^2 sin^2(q a)/(4E(E - V0))) con q = sqrt(2m(E - V0))/hbar = 1.5, da cui T = {0.840}", 5e-4,
         fromLoad(1, squareBarrierFormula)},
        {1, "q = sqrt(2m(E - V0))/hbar = {1.5}", "q = sqrt(2m(E - V0))/hbar = {1.5}", 5e-4,
         fromLoad(1, [](GuideRun& r) { return std::sqrt(2 * mass(r) * (px(r) * px(r) / 2 / mass(r) - r.spinBox("barrierV0SpinBox"))); })},
        {1, "T = {0.840} and R", "T = {0.840} e R", 5e-4, planeWaveFigure(1, "T=")},
        {1, "R = {0.160}", "R = {0.160}", 5e-4, planeWaveFigure(1, "R=")},
        {1, "momenta 2.5 +/- {0.5}", "impulsi 2.5 +/- {0.5}", 5e-4, preparedFigure(1, &PreparedPacket::sigmaPx)},
        {1, "Probabilities row is {0.815}", "Probabilities vale {0.815}", 0.003, pausedFigure(1, "packet T="),
         "(the packet-averaged T of the painted barrier)"},
        {1, "P_T near {0.81}.", "P_T vicino a {0.81}.", 0.012, pausedFigure(1, "P_T=")},
        {1, "Thickness a to {2.08}: q a", "Thickness a a {2.08}: q a", 0.0, nullptr},
        {1, "(T = {1.000} in the Plane-wave", "(T = {1.000} nella riga Plane-wave", 5e-4,
         planeWaveFigure(1, "T=", set("barrierThicknessSpinBox", 2.08))},
        {1, "P_T stays near {0.71}", "P_T resta vicino a {0.71}", 0.005,
         pausedFigure(1, "P_T=", set("barrierThicknessSpinBox", 2.08))},
        {1, "V0 to 3.0: T drops to {0.637}", "V0 a 3.0: T scende a {0.637}", 5e-4,
         planeWaveFigure(1, "T=", set("barrierV0SpinBox", 3.0))},
        {1, "V0 above {3.125}", "V0 sopra {3.125}", 5e-4, fromLoad(1, [](GuideRun& r) { return px(r) * px(r) / 2.0 / mass(r); })},

        // 2 Quantum Tunneling (E < V0)
        {2, "(x = {-8}, Sigma 1", "(x = {-8}, Sigma 1", 0.005, preparedFigure(2, &PreparedPacket::meanX)},
        {2, "Sigma {1}, px 2.5", "Sigma {1}, px 2.5", 0.005, preparedFigure(2, &PreparedPacket::sigmaX)},
        {2, "px {2.5}, Ex", "px {2.5}, Ex", 5e-4, preparedFigure(2, &PreparedPacket::meanPx)},
        {2, "Ex = {3.125})", "Ex = {3.125})", 5e-4, fromLoad(2, [](GuideRun& r) { return px(r) * px(r) / 2.0 / mass(r); })},
        {2, "V0 = {4.5} and", "V0 = {4.5} e", 0.0, setting(2, "barrierV0SpinBox")},
        {2, "a = {0.64} at x = 0", "a = {0.64} in x = 0", 0.0, setting(2, "barrierThicknessSpinBox")},
        {2, "a = 0.64 at x = {0}", "a = 0.64 in x = {0}", 0.0, setting(2, "barrierCenterXSpinBox")},
        {2, "kappa = sqrt(2m(V0 - E))/hbar = {1.66}", "kappa = sqrt(2m(V0 - E))/hbar = {1.66}", 0.005,
         fromLoad(2, [](GuideRun& r) { return std::sqrt(2 * mass(r) * (r.spinBox("barrierV0SpinBox") - px(r) * px(r) / 2 / mass(r))); })},
        {2, "kappa a = {1.06}", "kappa a = {1.06}", 0.005,
         fromLoad(2, [](GuideRun& r) { return r.spinBox("barrierThicknessSpinBox") * std::sqrt(2 * mass(r) * (r.spinBox("barrierV0SpinBox") - px(r) * px(r) / 2 / mass(r))); })},
        {2, "T = 1/(1 + V0^2 sinh^2(kappa a)/(4E(V0 - E))) = {0.344}", "T = 1/(1 + V0^2 sinh^2(kappa a)/(4E(V0 - E))) = {0.344}", 5e-4, planeWaveFigure(2, "T=")},
        {2, "T = 1/(1 + V0^2 sinh^2(kappa a)/(4E(V0 - E))) = {0.344}", "T = 1/(1 + V0^2 sinh^2(kappa a)/(4E(V0 - E))) = {0.344}", 5e-4,
         fromLoad(2, squareBarrierFormula)},
        {2, "momentum spread {0.5} of the packet", "dispersione di impulso {0.5} del pacchetto", 5e-4, preparedFigure(2, &PreparedPacket::sigmaPx)},
        {2, "it is {0.360}, the packet T", "vale {0.360}, la packet T", 0.003, pausedFigure(2, "packet T="),
         "(the packet-averaged T of the painted barrier)"},
        {2, "near t = {6.2}, the run pauses", "verso t = {6.2}, la corsa", 0.05, pauseTime(2)},
        {2, "P_T (about {0.36})", "P_T (circa {0.36})", 0.005, pausedFigure(2, "P_T=")},
        {2, "returns to about {1} once", "torna a circa {1} quando", 0.01, observed(2, 7.0, [](const ObservableSample& s) { return s.reflectedProbability + s.transmittedProbability; })},
        {2, "T = {0.733} for 0.32", "T = {0.733} per 0.32", 5e-4, planeWaveFigure(2, "T=", set("barrierThicknessSpinBox", 0.32))},
        {2, "{0.133} for 0.96", "{0.133} per 0.96", 5e-4, planeWaveFigure(2, "T=", set("barrierThicknessSpinBox", 0.96))},
        {2, "only {0.048} for 1.28", "solo {0.048} per 1.28", 5e-4, planeWaveFigure(2, "T=", set("barrierThicknessSpinBox", 1.28))},
        {2, "about {0.18} at 0.96", "circa {0.18} a 0.96", 0.005, pausedFigure(2, "P_T=", set("barrierThicknessSpinBox", 0.96))},
        {2, "and {0.12} at 1.28", "e {0.12} a 1.28", 0.012, pausedFigure(2, "P_T=", set("barrierThicknessSpinBox", 1.28))},
        {2, "V0 to 6.5 lowers T to {0.134}", "V0 a 6.5 T scende a {0.134}", 5e-4, planeWaveFigure(2, "T=", set("barrierV0SpinBox", 6.5))},

        // 3 Single Slit Diffraction
        {3, "V0 = {8} (above", "V0 = {8} (sopra", 0.0, setting(3, "singleSlitV0SpinBox")},
        {3, "width {0.32} stands", "spessa {0.32} sta", 0.0, setting(3, "singleSlitWallWidthSpinBox")},
        {3, "height {1.55} centred", "alta {1.55} centrata", 0.0, setting(3, "singleSlitHeightSpinBox")},
        {3, "(Sigma {2.2}, px", "(Sigma {2.2}, px", 0.005, preparedFigure(3, &PreparedPacket::sigmaX)},
        {3, "about {41}% of a plane wave", "circa il {41}% di un'onda piana", 1.0,
         fromLoad(3, [](GuideRun& r) { return 100.0 * wallTransmission(r, r.spinBox("singleSlitWallWidthSpinBox")); })},
        {3, "Wall width to 1.0 (T = {0.007})", "Wall width a 1.0 (T = {0.007})", 5e-4,
         fromLoad(3, [](GuideRun& r) { return wallTransmission(r, 1.0); })},
        {3, "lambda/w = {1.62} is", "lambda/w = {1.62} e'", 0.005,
         [](GuideRun& r) { return loadedWavelength(r, 3) / r.spinBox("singleSlitHeightSpinBox"); }},
        {3, "Detector X = {8};", "Detector X = {8};", 0.0, setting(3, "detectorXSpinBox")},

        // 5 Circular Obstacle Scattering
        {5, "radius {1.8} and height", "raggio {1.8} e altezza", 1e-6, setting(5, "circleRadiusSpinBox")},
        {5, "V0 = {8} sits", "V0 = {8} sta", 0.0, setting(5, "circleV0SpinBox")},
        {5, "(Sigma {1.6}, px", "(Sigma {1.6}, px", 0.005, preparedFigure(5, &PreparedPacket::sigmaX)},
        {5, "k R = 2.5 x 1.8 = {4.5}", "k R = 2.5 x 1.8 = {4.5}", 1e-6,
         fromLoad(5, [](GuideRun& r) { return px(r) * r.spinBox("circleRadiusSpinBox"); })},
        {5, "Radius to 0.6 (k R = {1.5})", "Radius a 0.6 (k R = {1.5})", 1e-6,
         fromLoad(5, [](GuideRun& r) { return px(r) * 0.6; })},

        // 11 Measurement Collapse (Single System)
        {11, "(Sigma {2.4}, px 1.0)", "(Sigma {2.4}, px 1.0)", 0.005, preparedFigure(11, &PreparedPacket::sigmaX)},
        {11, "px {1.0}) starts", "px {1.0}) parte", 5e-4, preparedFigure(11, &PreparedPacket::meanPx)},
        {11, "x = {-5} in a periodic", "x = {-5} in un universo periodico", 0.005, preparedFigure(11, &PreparedPacket::meanX)},
        {11, "hbar/(2 sigma) = {0.21}", "hbar/(2 sigma) = {0.21}", 0.005, preparedFigure(11, &PreparedPacket::sigmaPx)},
        {11, "Resolution sigma_m = {0.65}", "Resolution sigma_m = {0.65}", 0.0, setting(11, "collapseResolutionSpinBox")},
        {11, "1/sqrt(1/2.4^2 + 1/0.65^2) = {0.63}", "1/sqrt(1/2.4^2 + 1/0.65^2) = {0.63}", 0.005,
         fromLoad(11, [](GuideRun& r) {
             // m here is the Resolution, not the Mass.
             const double m = r.spinBox("collapseResolutionSpinBox");
             // 1/sqrt(1/5.76 + 1/0.4225) = 0.63, the width the collapse should leave.
             return 1.0 / std::sqrt(1.0 / (sigma(r) * sigma(r)) + 1.0 / (m * m));
         })},
        {11, "instead of {20}.", "invece di {20}.", 0.5,
         fromLoad(11, [](GuideRun& r) { return 2.0 * std::sqrt(3.0) * mass(r) * sigma(r) * sigma(r); })},
        {11, "Resolution 0.2 localises harder and gives a momentum spread near {2.5};",
         "Resolution 0.2 localizza di piu' e da' una dispersione di impulso vicina a {2.5};", 0.05,
         [](GuideRun& r) { return collapsedWithResolution(r, 0.2); }},
        {11, "Resolution 5.0 hardly", "Resolution 5.0 disturba", 0.0, nullptr},
        {11, "drawn from |psi|^2, blurred", "estratta da |psi|^2, sfocata", 0.0, nullptr},
        {11, "= 0.63, and its momentum", "= 0.63, e la dispersione", 0.005,
         [](GuideRun& r) { return collapsedSpread(r, "collapsePositionSpreadValueLabel"); }},
        {11, "from 0.21 to about {0.8}", "da 0.21 a circa {0.8}", 0.03,
         [](GuideRun& r) { return collapsedSpread(r, "collapseMomentumSpreadValueLabel"); }},
        {11, "doubles in about {1.4} time units", "raddoppia in circa {1.4} unita'", 0.1, collapsedDoublingTime},

        {5, "px {2.5}, Ekin", "px {2.5}, Ekin", 5e-4, preparedFigure(5, &PreparedPacket::meanPx)},
        {5, "Ekin = {3.125} &lt; V0", "Ekin = {3.125} &lt; V0", 5e-4, fromLoad(5, [](GuideRun& r) { return px(r) * px(r) / (2.0 * mass(r)); })},
        {5, "x = {-8}, so", "x = {-8}, quindi", 0.005, preparedFigure(5, &PreparedPacket::meanX)},
        {5, "(k R much larger than 1) and point-like scattering (k R much smaller than 1)",
         "(k R molto maggiore di 1) e la diffusione da un punto (k R molto minore di 1)", 0.0, nullptr},
        {5, "bending round the disc and crossing on the axis behind it",
         "si piegano attorno al disco e si incrociano sull'asse dietro di esso", 0.0, nullptr},
        {5, "Mean Y stays near {0}", "Mean Y resta vicino a {0}", 0.01, observed(5, 6.0, [](const ObservableSample& s) { return s.meanY; })},
        {5, "at t = 6 the Cross-section across x = 3 (Vertical: vary Y)",
         "a t = 6 il Cross-section attraverso x = 3 (Vertical: vary Y)", 0.0, nullptr},
        {5, "against {0.02} at Radius 1.8", "contro {0.02} con Radius 1.8", 0.005,
         [](GuideRun& r) { return shadowDepth(r.at(5, 6.0).waveField()); }},
        {5, "instead of {6.6}", "invece di {6.6}", 0.05, observed(5, 6.0, [](const ObservableSample& s) { return s.sigmaY; })},
        {5, "dips on the axis to {0.25} of its brightest", "scende sull'asse a {0.25} del suo massimo", 0.005,
         [](GuideRun& r) { return discScattering(r, 0.6).shadow; }},
        {5, "Sigma Y reads {4.3} instead", "Sigma Y vale {4.3} invece", 0.05,
         [](GuideRun& r) { return discScattering(r, 0.6).sigmaY; }},
        {5, "(the run minus the free packet)", "(la corsa meno il pacchetto libero)", 0.0, nullptr},
        {5, "{0.31} of it leaves within 30 degrees of straight ahead", "{0.31} di essa parte entro 30 gradi dalla direzione in avanti",
         0.005, [](GuideRun& r) { return discScattering(r, 0.6).ahead; }},
        {5, "and {0.10} within 30 degrees of straight back", "e {0.10} entro 30 gradi da quella all'indietro", 0.005,
         [](GuideRun& r) { return discScattering(r, 0.6).back; }},
        // A sixth of the circle.
        {5, "would put 0.17 in each", "ne metterebbe 0.17 in ciascuna", 0.0, nullptr},
        {5, "the m = 0 partial wave", "l'onda parziale m = 0", 0.0, nullptr},
        {5, "plus the m = +/-1 waves", "piu' le onde m = +/-1", 0.0, nullptr},
        {5, "Set it to 0.15: the m = +/-1 waves die out", "Portalo a 0.15: le onde m = +/-1 si spengono", 0.0, nullptr},
        {5, "nearly isotropic ({0.18} ahead, 0.15 back)", "quasi isotropa ({0.18} in avanti, 0.15 all'indietro)", 0.005,
         [](GuideRun& r) { return discScattering(r, 0.15).ahead; }},
        {5, "(0.18 ahead, {0.15} back)", "(0.18 in avanti, {0.15} all'indietro)", 0.005,
         [](GuideRun& r) { return discScattering(r, 0.15).back; }},
        {5, "Set it to 3.5", "Portalo a 3.5", 0.0, nullptr},
        {5, "Lower V0 to 2.0", "Abbassa V0 a 2.0", 0.0, nullptr},

        // 6 Wedge Diffraction
        {6, "Center X = {-0.45}", "Center X = {-0.45}", 1e-6, setting(6, "polygonCenterXSpinBox")},
        {6, "Width X {2.3}", "Width X {2.3}", 1e-6, setting(6, "polygonWidthSpinBox")},
        {6, "Height Y {4.4}", "Height Y {4.4}", 1e-6, setting(6, "polygonHeightSpinBox")},
        {6, "makes {43.7} degrees", "forma {43.7} gradi", 0.05,
         fromLoad(6, [](GuideRun& r) { return degrees(std::atan(r.spinBox("polygonHeightSpinBox") / 2 / r.spinBox("polygonWidthSpinBox"))); })},

        {6, "V0 = {8} (Polygon", "V0 = {8} (pagina Polygon", 0.0, setting(6, "polygonV0SpinBox")},
        {6, "apex at x = {-1.6}", "punta in x = {-1.6}", 1e-6,
         fromLoad(6, [](GuideRun& r) { return r.spinBox("polygonCenterXSpinBox") - r.spinBox("polygonWidthSpinBox") / 2; })},
        {6, "base stands at x = {0.7} from", "base sta in x = {0.7} da", 1e-6,
         fromLoad(6, [](GuideRun& r) { return r.spinBox("polygonCenterXSpinBox") + r.spinBox("polygonWidthSpinBox") / 2; })},
        {6, "from y = {-2.2} to 2.2", "da y = {-2.2} a 2.2", 1e-6,
         fromLoad(6, [](GuideRun& r) { return r.spinBox("polygonCenterYSpinBox") - r.spinBox("polygonHeightSpinBox") / 2; })},
        {6, "from y = -2.2 to {2.2}", "da y = -2.2 a {2.2}", 1e-6,
         fromLoad(6, [](GuideRun& r) { return r.spinBox("polygonCenterYSpinBox") + r.spinBox("polygonHeightSpinBox") / 2; })},
        {6, "Sigma {1.8} and", "Sigma {1.8} e", 0.005, preparedFigure(6, &PreparedPacket::sigmaX)},
        {6, "px {2.5}.", "px {2.5}.", 5e-4, preparedFigure(6, &PreparedPacket::meanPx)},
        {6, "twice 43.7 = {87} degrees", "due volte 43.7 = {87} gradi", 0.5,
         fromLoad(6, [](GuideRun& r) { return 2 * degrees(std::atan(r.spinBox("polygonHeightSpinBox") / 2 / r.spinBox("polygonWidthSpinBox"))); })},
        {6, "Mean Y stays near {0} because the wedge", "Mean Y resta vicino a {0} perche' il cuneo", 0.01,
         observed(6, 6.0, [](const ObservableSample& s) { return s.meanY; })},
        {6, "Width X to 4.6: the apex is sharper (faces at {25.6} degrees)",
         "Width X a 4.6: la punta e' piu' acuta (facce a {25.6} gradi)", 0.05,
         fromLoad(6, [](GuideRun& r) { return degrees(std::atan(r.spinBox("polygonHeightSpinBox") / 2 / 4.6)); })},
        {6, "leave near {51} degrees", "partono verso {51} gradi", 0.5,
         fromLoad(6, [](GuideRun& r) { return 2 * degrees(std::atan(r.spinBox("polygonHeightSpinBox") / 2 / 4.6)); })},
        {6, "Momentum px to 4 (wavelength {1.57})", "Momentum px a 4 (lunghezza d'onda {1.57})", 0.005, packetWavelength(6, 4.0)},
        {6, "Center Y to 1.0", "Center Y del cuneo a 1.0", 0.0, nullptr},

        // 8 Harmonic Trap (Coherent Motion)
        {8, "V = (k/2)(x^2 + y^2)", "V = (k/2)(x^2 + y^2)", 0.0, nullptr},
        {8, "k = {0.25} fills", "k = {0.25} riempie", 1e-6,
         [](GuideRun& r) { return double(r.asLoaded(8).scene().objects().front().curvatureX); }},
        {8, "m = {1} its", "m = {1} la", 0.0, setting(8, "massSpinBox")},
        {8, "sqrt(k/m) = {0.5}", "sqrt(k/m) = {0.5}", 1e-6, trapOmega},
        {8, "at x = {-4} with Sigma", "in x = {-4} con Sigma", 0.005, preparedFigure(8, &PreparedPacket::meanX)},
        {8, "Sigma {1}, exactly", "Sigma {1}, esattamente", 0.005, preparedFigure(8, &PreparedPacket::sigmaX)},
        {8, "Sigma {1}, exactly the ground-state width sqrt(hbar/(2 m omega))",
         "Sigma {1}, esattamente la larghezza dello stato fondamentale sqrt(hbar/(2 m omega))", 1e-6,
         [](GuideRun& r) {
             // omega 0.5 from the loaded trap.
             const double omega = trapOmega(r);
             // sqrt(hbar/(2 m omega)) with hbar 1, m 1 and omega 0.5 is exactly 1, so the packet
             // is the ground-state width.
             return std::sqrt(1.0 / (2.0 * mass(r) * omega));
         }},
        {8, "hbar omega = {0.5} of", "hbar omega = {0.5} delle", 1e-6, trapOmega},
        {8, "2.5: {2.0} from", "2.5: {2.0} dallo", 0.002,
         [](GuideRun& r) { return r.at(8, 1.0).observableHistory().newest().totalEnergy - trapOmega(r); }},
        {8, "omega x 4 = {2} at", "omega x 4 = {2} al", 0.02,
         [](GuideRun& r) {
             // The centre starts at rest at -4 and crosses the middle at t = pi with its top speed
             // omega x 4 = 2.
             const double x0 = r.at(8, kPi - 0.1).observableHistory().newest().meanX, t0 = r.now();
             const double x1 = r.at(8, kPi + 0.1).observableHistory().newest().meanX;
             // The slope uses the clocks the run actually reached rather than the nominal 0.2.
             return (x1 - x0) / (r.now() - t0);
         }},
        {8, "x = {+4} like", "x = {+4} come", 0.01, observed(8, 2 * kPi, [](const ObservableSample& s) { return s.meanX; })},
        {8, "it stays at {1}.", "resta a {1}.", 0.005,
         extremeUntil(8, 4 * kPi, true, [](const ObservableSample& s) { return s.sigmaX; })},
        {8, "stays at {2.5}: 2.0", "resta a {2.5}: 2.0", 0.002, observed(8, 4 * kPi, [](const ObservableSample& s) { return s.totalEnergy; })},
        {8, "between x = {-4} and", "fra x = {-4} e", 0.01, observed(8, 4 * kPi, [](const ObservableSample& s) { return s.meanX; })},
        {8, "period {12.57}; choose", "periodo {12.57}; scegli", 0.05,
         extremeTime(8, 8.0, 16.0, false, [](const ObservableSample& s) { return s.meanX; })},
        {8, "2 pi/omega = {12.57}.", "2 pi/omega = {12.57}.", 0.05,
         extremeTime(8, 8.0, 16.0, false, [](const ObservableSample& s) { return s.meanX; })},
        {8, "Momentum py to 2", "Momentum py a 2", 0.0, nullptr},
        {8, "orbit of radius {4}", "circolare di raggio {4}", 0.02,
         [](GuideRun& r) { return editedRun(r, 8, kPi, set("momentumYSpinBox", 2.0)).back().meanY; }},
        {8, "Sigma to 0.6", "Sigma a 0.6", 0.0, nullptr},
        {8, "between {0.6} and 1.67", "fra {0.6} e 1.67", 0.01,
         [](GuideRun& r) {
             // Sigma 0.6 against the ground width 1 breathes between 0.6 and 1/0.6 = 1.67, with
             // period pi/omega = 6.28.
             double narrowest = 1e300;
             // Only the first half period counts, from the narrowest at the start to the widest at
             // pi.
             for (const ObservableSample& s : breathingInTheTrap(r))
                 if (s.time <= kPi)
                     narrowest = std::min(narrowest, s.sigmaX);
             return narrowest;
         }},
        {8, "and {1.67} at twice", "e {1.67} a frequenza", 0.02,
         [](GuideRun& r) {
             // The widest falls at t = pi.
             double widest = 0.0;
             // The window runs to pi plus kClockSlack, so the sample taken a rounding past pi is
             // kept.
             for (const ObservableSample& s : breathingInTheTrap(r))
                 if (s.time <= kPi + kClockSlack)
                     widest = std::max(widest, s.sigmaX);
             return widest;
         }},
        {8, "period {6.28}, while", "periodo {6.28}, mentre", 0.05,
         [](GuideRun& r) {
             // `when` stays 0 if nothing after t = 4 is found.
             double narrowest = 1e300, when = 0.0;
             for (const ObservableSample& s : breathingInTheTrap(r))
                 if (s.time > 4.0 && s.sigmaX < narrowest) {
                     narrowest = s.sigmaX;
                     when = s.time;
                 }
             return when;
         }},
        {8, "Mass m to 4", "Mass m a 4", 0.0, nullptr},
        {8, "halves to {0.25}", "dimezza a {0.25}", 0.005,
         [](GuideRun& r) { return 2.0 * kPi / swingPeriod(r, 4.0); }},
        {8, "doubles to {25.1}.", "raddoppia a {25.1}.", 0.05, [](GuideRun& r) { return swingPeriod(r, 4.0); }},

        // 9 Gaussian Well (Breathing State)
        {9, "amplitude {-6} and width 3", "ampiezza {-6} e larghezza 3", 1e-6,
         [](GuideRun& r) { return double(loadedObject(r, 9, 0).value); }},
        {9, "width {3} (sigma X", "larghezza {3} (sigma X", 1e-6, [](GuideRun& r) { return double(loadedObject(r, 9, 0).sigmaX); }},
        {9, "(sigma X = sigma Y = {3})", "(sigma X = sigma Y = {3})", 1e-6,
         [](GuideRun& r) { return double(loadedObject(r, 9, 0).sigmaY); }},
        {9, "Sigma {1.15}.", "Sigma {1.15}.", 0.005, preparedFigure(9, &PreparedPacket::sigmaX)},
        {9, "V = {-6} + x^2/3", "V = {-6} + x^2/3", 1e-6, [](GuideRun& r) { return double(loadedObject(r, 9, 0).value); }},
        {9, "V = -6 + x^2/{3}", "V = -6 + x^2/{3}", 1e-6,
         [](GuideRun& r) {
             // A exp(-x^2/(2 sigma^2)) is about A - (A/(2 sigma^2)) x^2.
             const PotentialObject& well = loadedObject(r, 9, 0);
             // So the x^2 term is x^2 over -2 sigma^2/A = 18/6 = 3.
             return -2.0 * double(well.sigmaX) * double(well.sigmaX) / double(well.value);
         }},
        {9, "k = {2}/3 and", "k = {2}/3 e", 1e-6, [](GuideRun& r) { return 3.0 * gaussianWellCurvature(r); }},
        {9, "omega = {0.82}, whose", "omega = {0.82}, il cui", 0.005,
         [](GuideRun& r) { return std::sqrt(gaussianWellCurvature(r) / mass(r)); }},
        {9, "width of about {0.78}. The", "larghezza di circa {0.78}. Il", 0.005,
         [](GuideRun& r) { return std::sqrt(1.0 / (2.0 * std::sqrt(gaussianWellCurvature(r) * mass(r)))); }},
        {9, "pi/omega = {3.85};", "pi/omega = {3.85};", 0.005,
         [](GuideRun& r) { return kPi / std::sqrt(gaussianWellCurvature(r) / mass(r)); }},
        {9, "Set Sigma to {0.78}: the packet", "Porta Sigma a {0.78}: il pacchetto", 0.005,
         [](GuideRun& r) { return std::sqrt(1.0 / (2.0 * std::sqrt(gaussianWellCurvature(r) * mass(r)))); }},
        {9, "Momentum px to 2: it", "Momentum px a 2: oscilla", 0.0, nullptr},
        {9, "Amplitude A to -2 on", "Amplitude A a -2 nella", 0.0, nullptr},
        {9, "packet energy, {-5.04}", "pacchetto, {-5.04}", 0.005, observed(9, 1.0, [](const ObservableSample& s) { return s.totalEnergy; })},
        {9, "between 1.15 and about {0.60}", "fra 1.15 e circa {0.60}", 0.01,
         extremeUntil(9, 3.0, false, [](const ObservableSample& s) { return s.sigmaX; })},
        {9, "longer, about {4.4}.", "piu' lungo, circa {4.4}.", 0.15,
         extremeTime(9, 3.0, 5.5, true, [](const ObservableSample& s) { return s.sigmaX; })},

        // 10 Finite Quantum Well (Bound States)
        {10, "rectangles of height {5} leave", "rettangoli alti {5} lasciano", 1e-6,
         [](GuideRun& r) { return double(loadedObject(r, 10, 0).value); }},
        {10, "well of width {8} (from", "buca larga {8} (da", 1e-4,
         [](GuideRun& r) { return finiteWellEdge(r, 1) - finiteWellEdge(r, 0); }},
        {10, "(from x = {-4} to 4)", "(da x = {-4} a 4)", 1e-4, [](GuideRun& r) { return finiteWellEdge(r, 0); }},
        {10, "(from x = -4 to {4})", "(da x = -4 a {4})", 1e-4, [](GuideRun& r) { return finiteWellEdge(r, 1); }},
        {10, "one node at x = {0}.", "un nodo in x = {0}.", 0.05, [](GuideRun& r) { return centralNodeX(r, 10); }},
        {10, "levels (m = {1}) lie", "livelli legati (m = {1}) stanno", 0.0, setting(10, "massSpinBox")},
        {10, "E = {0.066}, 0.264", "E = {0.066}, 0.264", 5e-4, [](GuideRun& r) { return listedBoundEnergy(r, 10, 0); }},
        {10, "0.066, {0.264}, 0.594", "0.066, {0.264}, 0.594", 5e-4, summaryFigure(10, 0.0, "boundSummaryLabel", "selected", "E=")},
        {10, "0.264, {0.594}, 1.05", "0.264, {0.594}, 1.05", 5e-4, [](GuideRun& r) { return listedBoundEnergy(r, 10, 2); }},
        {10, "0.594, {1.05} and 1.64", "0.594, {1.05} e 1.64", 0.005, [](GuideRun& r) { return listedBoundEnergy(r, 10, 3); }},
        {10, "{1.64}, and there", "{1.64}, e ce", 0.005, [](GuideRun& r) { return listedBoundEnergy(r, 10, 4); }},
        {10, "continuum at {5} (the page", "continuo a {5} (la pagina", 1e-4, summaryFigure(10, 0.0, "boundSummaryLabel", "", "continuum=")},
        {10, "lowest {5}: Low states", "{5} piu' bassi: Low states", 0.0,
         fromLoad(10, [](GuideRun& r) { return double(r.intSpinBox("boundMaxStatesSpinBox")); })},
        {10, "n^2 pi^2 hbar^2/(2 m L^2) = {0.077} n^2", "n^2 pi^2 hbar^2/(2 m L^2) = {0.077} n^2", 5e-4,
         [](GuideRun& r) {
             // The well's width from its two inner edges: 8.
             const double width = finiteWellEdge(r, 1) - finiteWellEdge(r, 0);
             // The infinite-well estimate for L = 8 and m = 1: pi^2/128 = 0.077.
             return kPi * kPi / (2.0 * mass(r) * width * width);
         }},
        {10, "(period 2 pi/{0.26434} = 23.77", "(periodo 2 pi/{0.26434} = 23.77", 5e-6,
         summaryFigure(10, 0.0, "boundSummaryLabel", "selected", "E=")},
        {10, "= {23.77} in the Phase", "= {23.77} nella vista", 0.005,
         [](GuideRun& r) { return 2.0 * kPi / summaryFigure(10, 0.0, "boundSummaryLabel", "selected", "E=")(r); }},
        {10, "state n has n - 1 nodes", "lo stato n ha n - 1 nodi", 0.0, nullptr},
        {10, "relative phase {90} degrees", "relativa {90} gradi", 0.0, setting(10, "boundRelativePhaseSpinBox")},
        {10, "beat period 2 pi hbar/(E4 - E1) = {6.37}", "battimento 2 pi hbar/(E4 - E1) = {6.37}", 0.005,
         [](GuideRun& r) { return 2.0 * kPi / (listedBoundEnergy(r, 10, 3) - listedBoundEnergy(r, 10, 0)); }},
        {10, "(E4 - E1) = {6.37}", "(E4 - E1) = {6.37}", 0.005, summaryFigure(10, 0.0, "boundSummaryLabel", "", "Tbeat=")},
        {10, "slowly, period {31.7};", "lentamente, periodo {31.7};", 0.05,
         [](GuideRun& r) { return 2.0 * kPi / (listedBoundEnergy(r, 10, 1) - listedBoundEnergy(r, 10, 0)); }},
        {10, "with period {11.9}.", "con periodo {11.9}.", 0.05,
         [](GuideRun& r) { return 2.0 * kPi / (listedBoundEnergy(r, 10, 2) - listedBoundEnergy(r, 10, 0)); }},
        {10, "goes up to {8}.", "arriva fino a {8}.", 0.0,
         fromLoad(10, [](GuideRun& r) { return double(control<QSpinBox>(r.window(), "boundMaxStatesSpinBox")->maximum()); })},

        // 12 Coherent Tunneling (Double Well)
        {12, "puts {88} percent", "mette l'{88} per cento", 0.5,
         [](GuideRun& r) { return 100.0 * summaryFigure(12, 0.0, "doubleWellSummaryLabel", "", "P_left=")(r); }},
        {12, "and {9} percent under", "e il {9} per cento sotto", 0.5,
         [](GuideRun& r) { return 100.0 * summaryFigure(12, 0.0, "doubleWellSummaryLabel", "", "P_bar=")(r); }},
        {12, "about {0.32} and 0.63", "circa {0.32} e 0.63", 0.005, summaryFigure(12, 0.0, "doubleWellSummaryLabel", "", "E1=")},
        {12, "about 0.32 and {0.63}", "circa 0.32 e {0.63}", 0.005, summaryFigure(12, 0.0, "doubleWellSummaryLabel", "", "E2=")},
        {12, "Delta E = {0.305}", "Delta E = {0.305}", 5e-4, summaryFigure(12, 0.0, "doubleWellSummaryLabel", "", "DeltaE=")},
        {12, "= {20.6}: after", "= {20.6}: dopo", 0.05, summaryFigure(12, 0.0, "doubleWellSummaryLabel", "", "return~")},
        {12, "T/2 = {10.3} the", "T/2 = {10.3} la", 0.05, summaryFigure(12, 0.0, "doubleWellSummaryLabel", "", "transfer~")},
        {12, "(P_right = {0.88})", "(P_right = {0.88})", 0.005, summaryFigure(12, 10.28, "doubleWellSummaryLabel", "", "P_right=")},

        {12, "{16} x 16", "{16} x 16", 0.0, setting(12, "universeWidthSpinBox")},
        {12, "16 x {16}", "16 x {16}", 0.0, setting(12, "universeHeightSpinBox")},
        {12, "walls of height {5} leave", "pareti alte {5} lasciano", 0.0,
         [](GuideRun& r) { return double(r.asLoaded(12).scene().objects().front().value); }},
        {12, "x = {-2.5} to 2.5", "x = {-2.5} a 2.5", 1e-6,
         [](GuideRun& r) {
             // The left wall is the scene's first object.
             const PotentialObject& wall = r.asLoaded(12).scene().objects().front();
             // Its right edge, centre plus half width, is the left end of the space between the
             // walls. The width is float, hence 2.0f.
             return double(wall.centerX + wall.width / 2.0f);
         }},
        {12, "x = -2.5 to {2.5}", "x = -2.5 a {2.5}", 1e-6,
         [](GuideRun& r) {
             // The right wall is object 2; object 1 is the central barrier.
             const PotentialObject& wall = r.asLoaded(12).scene().objects()[2];
             // Its left edge is centre minus half width.
             return double(wall.centerX - wall.width / 2.0f);
         }},
        {12, "height {0.8} and width", "alta {0.8} e larga", 1e-6, [](GuideRun& r) { return double(r.asLoaded(12).scene().objects()[1].value); }},
        {12, "width {0.75}. The", "larga {0.75}. Lo", 1e-6, [](GuideRun& r) { return double(r.asLoaded(12).scene().objects()[1].width); }},
        {12, "T = 2 pi hbar/Delta E = {20.6}", "T = 2 pi hbar/Delta E = {20.6}", 0.05,
         [](GuideRun& r) { return 2.0 * kPi / summaryFigure(12, 0.0, "doubleWellSummaryLabel", "", "DeltaE=")(r); }},
        {12, "P_left = cos^2(pi t/T)", "P_left = cos^2(pi t/T)", 0.0, nullptr},
        {12, "marker at T/2", "segno a T/2", 0.0, nullptr},
        {12, "set its V0 to 1.2, press Apply changes and then Compute states on the Bound states page",
         "porta il suo V0 a 1.2, premi Apply changes e poi Compute states nella pagina Bound states", 0.0, nullptr},
        {12, "shrinks to Delta E = {0.250}", "scende a Delta E = {0.250}", 5e-4, raisedCentralBarrierSplitting},
        {12, "period grows to {25.1}, because", "periodo sale a {25.1}, perche'", 0.05,
         [](GuideRun& r) { return 2.0 * kPi / raisedCentralBarrierSplitting(r); }},
        {12, "(START REPLACED on the pages)", "(START REPLACED nelle pagine)", 0.0, nullptr},

        // 13 Quantum Quench (Trap Stiffness)
        {13, "k = {0.25} (omega = 0.5)", "k = {0.25} (omega = 0.5)", 1e-6,
         [](GuideRun& r) { return double(r.asLoaded(13).scene().objects().front().curvatureX); }},
        {13, "(omega = {0.5}) holds", "(omega = {0.5}) contiene", 1e-6,
         [](GuideRun& r) { return std::sqrt(double(r.asLoaded(13).scene().objects().front().curvatureX) / mass(r)); }},
        {13, "Sigma {1}, energy", "Sigma {1}, energia", 0.005, preparedFigure(13, &PreparedPacket::sigmaX)},
        {13, "at t = {2} the parameter", "a t = {2} il parametro", 0.0, setting(13, "quenchTimeSpinBox")},
        {13, "jumps from {0.25} to 1.0,", "salta da {0.25} a 1.0,", 0.0, setting(13, "quenchBeforeSpinBox")},
        {13, "jumps from 0.25 to {1.0},", "salta da 0.25 a {1.0},", 0.0, setting(13, "quenchAfterSpinBox")},
        {13, "doubles omega to {1}.", "raddoppia omega a {1}.", 1e-9,
         fromLoad(13, [](GuideRun& r) { return std::sqrt(r.spinBox("quenchAfterSpinBox") / mass(r)); })},
        {13, "Until t = {2} nothing", "Fino a t = {2} nulla", 0.0, setting(13, "quenchTimeSpinBox")},
        {13, "ground energy is {1.0},", "energia fondamentale e' {1.0},", 1e-9,
         fromLoad(13, [](GuideRun& r) { return std::sqrt(r.spinBox("quenchAfterSpinBox") / mass(r)); })},
        {13, "width {0.71}, at", "fondamentale {0.71}, a", 0.005,
         fromLoad(13, [](GuideRun& r) { return std::sqrt(1.0 / (2.0 * mass(r) * std::sqrt(r.spinBox("quenchAfterSpinBox") / mass(r)))); })},
        {13, "t = {2} + pi/2", "t = {2} + pi/2", 0.0, setting(13, "quenchTimeSpinBox")},
        {13, "hbar omega = {0.5} for the", "hbar omega = {0.5} per le", 5e-4, observed(13, 1.0, [](const ObservableSample& s) { return s.totalEnergy; })},
        {13, "quadruples from {0.25} to 1.0,", "quadruplica da {0.25} a 1.0,", 5e-4,
         observed(13, 1.0, [](const ObservableSample& s) { return s.potentialEnergy; })},
        {13, "quadruples from 0.25 to {1.0},", "quadruplica da 0.25 a {1.0},", 0.005,
         observed(13, 2.02, [](const ObservableSample& s) { return s.potentialEnergy; })},
        {13, "from {0.5} to 1.25", "da {0.5} a 1.25", 5e-4, summaryFigure(13, 2.5, "quenchSummaryLabel", "energy", "energy ")},
        {13, "from 0.5 to {1.25}", "da 0.5 a {1.25}", 5e-4, summaryFigure(13, 2.5, "quenchSummaryLabel", "energy", "-> ")},
        {13, "energy {0.5000} -&gt;", "energy {0.5000} -&gt;", 5e-5, summaryFigure(13, 2.5, "quenchSummaryLabel", "energy", "energy ")},
        {13, "-&gt; {1.2500}.", "-&gt; {1.2500}.", 5e-5, summaryFigure(13, 2.5, "quenchSummaryLabel", "energy", "-> ")},
        {13, "excess {0.25} goes", "eccesso {0.25} va", 0.002,
         [](GuideRun& r) {
             // The total energy at t = 3, after the quench at 2, less the new ground energy
             // sqrt(1/1) = 1: 1.25 - 1 = 0.25.
             return r.at(13, 3.0).observableHistory().newest().totalEnergy - std::sqrt(r.spinBox("quenchAfterSpinBox") / mass(r));
         }},
        {13, "between 1.0 and {0.5} around", "fra 1.0 e {0.5} attorno", 0.005,
         extremeUntil(13, 4.5, false, [](const ObservableSample& s) { return s.sigmaX; })},
        {13, "pi/2 = {3.57}", "pi/2 = {3.57}", 0.05, extremeTime(13, 2.0, 4.5, false, [](const ObservableSample& s) { return s.sigmaX; })},
        {13, "period pi = {3.14};", "periodo pi = {3.14};", 0.05,
         [](GuideRun& r) {
             // Reads the Sigma X of each sample.
             const auto narrowest = [](const ObservableSample& s) { return s.sigmaX; };
             // One run to 8 holds both minima.
             const std::vector<ObservableSample>& run = r.at(13, 8.0).observableHistory().samples();
             // The first narrowest after the quench (2 to 4.5) and the next (5.5 to 8). With omega
             // 1, Sigma X breathes with period pi: near 3.57 and 6.71.
             return extremeTimeIn(run, 5.5, 8.0, false, narrowest) - extremeTimeIn(run, 2.0, 4.5, false, narrowest);
         }},
        {13, "After to 0.0625 (omega = {0.25})", "After a 0.0625 (omega = {0.25})", 0.005,
         [](GuideRun& r) { return kPi / softenedBreathingPeriod(r); }},
        {13, "between 1 and {2} with period", "fra 1 e {2} con periodo", 0.05,
         [](GuideRun& r) {
             // 0 if the cached run holds no samples.
             double widest = 0.0;
             // Width 1 is narrower than the new ground width sqrt(1/(2 x 0.25)) = 1.41, so it
             // breathes out to 1.41^2/1 = 2.
             for (const ObservableSample& s : softenedQuench(r))
                 widest = std::max(widest, s.sigmaX);
             // Over the whole cached run, which reaches past the widest point.
             return widest;
         }},
        {13, "with period {12.6}.", "con periodo {12.6}.", 0.05, softenedBreathingPeriod},
        {13, "Quench time to 6", "Quench time a 6", 0.0, nullptr},

        // 14 Driven Harmonic Trap (Off Resonance)
        {14, "trap with k = {0.25} (natural", "armonica con k = {0.25} (frequenza", 1e-6,
         [](GuideRun& r) { return double(loadedObject(r, 14, 0).curvatureX); }},
        {14, "omega0 = {0.5}, period", "omega0 = {0.5}, periodo", 5e-5, [](GuideRun& r) { return driveOmega0(r, 14); }},
        {14, "period {12.57}) holds", "periodo {12.57}) contiene", 0.005, [](GuideRun& r) { return 2.0 * kPi / driveOmega0(r, 14); }},
        {14, "in a {24} x 20 periodic", "periodico {24} x 20.", 0.0, setting(14, "universeWidthSpinBox")},
        {14, "24 x {20} periodic", "24 x {20}. La", 0.0, setting(14, "universeHeightSpinBox")},
        {14, "Center X as {0.7} sin(omega t)", "Center X della trappola come {0.7} sin(omega t)", 0.0,
         setting(14, "periodicDriveAmplitudeSpinBox")},
        {14, "with omega = {0.8}, well", "con omega = {0.8}, ben", 0.0, setting(14, "periodicDriveOmegaSpinBox")},
        {14, "x(t) = A omega0^2/(omega0^2 - omega^2) [sin(omega t) - (omega/omega0) sin(omega0 t)]",
         "x(t) = A omega0^2/(omega0^2 - omega^2) [sin(omega t) - (omega/omega0) sin(omega0 t)]", 0.0, nullptr},
        {14, "response factor 0.7 x 0.25/(0.25 - 0.64) = {-0.45}", "risposta 0.7 x 0.25/(0.25 - 0.64) = {-0.45}", 0.005,
         [](GuideRun& r) { return shakenTrapResponse(r, 14, r.spinBox("periodicDriveOmegaSpinBox")); }},
        {14, "period 2 pi/(omega - omega0) = {21}", "periodo 2 pi/(omega - omega0) = {21}", 0.5,
         [](GuideRun& r) { return 2.0 * kPi / (r.spinBox("periodicDriveOmegaSpinBox") - driveOmega0(r, 14)); }},
        {14, "omega to 0.3, below", "omega a 0.3, sotto", 0.0, nullptr},
        {14, "response factor of {1.09}", "fattore di risposta {1.09}", 0.005, [](GuideRun& r) { return pageResponse(r, 14, 0.3); }},
        {14, "Amplitude to {1.4}: the response", "Amplitude a {1.4}: la risposta", 1e-9,
         fromLoad(14, [](GuideRun& r) { return 2.0 * r.spinBox("periodicDriveAmplitudeSpinBox"); })},
        {14, "Set omega to {0.5} to reach", "Porta omega a {0.5} per arrivare", 5e-5, [](GuideRun& r) { return driveOmega0(r, 14); }},
        {14, "exceeds about {1.2}", "supera mai circa {1.2}", 0.05,
         summaryFigure(14, 42.0, "periodicDriveSummaryLabel", "", "max|<x>|=")},
        {14, "never exceeds about {1.2}", "non supera mai circa {1.2}", 0.05,
         [](GuideRun& r) {
             // omega0 from the page; omega from the form that call loaded.
             const double omega0 = driveOmega0(r, 14), omega = r.spinBox("periodicDriveOmegaSpinBox");
             // About -0.45.
             const double response = shakenTrapResponse(r, 14, omega);
             double largest = 0.0;
             // Samples the formula every 0.01 over two beat periods, 4 pi/(0.8 - 0.5) = 41.9, long
             // enough for the two sines to line up. With omega below omega0 the bound is negative,
             // no sample is taken, and the result stays 0.
             for (double t = 0.0; t < 4.0 * kPi / (omega - omega0); t += 0.01)
                 largest = std::max(largest, std::abs(response * (std::sin(omega * t) - omega / omega0 * std::sin(omega0 * t))));
             // The largest |x| comes near 0.45 x (1 + 0.8/0.5) = 1.17.
             return largest;
         }},
        {14, "so the width stays {1}.", "quindi la larghezza resta {1}.", 0.01, lookedAgain(14, 42.0, widestSoFar)},

        // 15 Driven Harmonic Trap (Resonance)
        {15, "(k = {0.25}, omega0 = 0.5)", "(k = {0.25}, omega0 = 0.5)", 1e-6,
         [](GuideRun& r) { return double(loadedObject(r, 15, 0).curvatureX); }},
        {15, "omega0 = {0.5}) and", "omega0 = {0.5}) e", 5e-5, [](GuideRun& r) { return driveOmega0(r, 15); }},
        {15, "driven as {0.7} sin(0.5 t)", "muove come {0.7} sin(0.5 t)", 0.0, setting(15, "periodicDriveAmplitudeSpinBox")},
        {15, "0.7 sin({0.5} t)", "0.7 sin({0.5} t)", 0.0, setting(15, "periodicDriveOmegaSpinBox")},
        {15, "x(t) = (A/2)(sin(omega0 t) - omega0 t cos(omega0 t))", "x(t) = (A/2)(sin(omega0 t) - omega0 t cos(omega0 t))", 0.0, nullptr},
        {15, "A omega0 t/2 = {0.175} t", "A omega0 t/2 = {0.175} t", 5e-4,
         [](GuideRun& r) { return r.spinBox("periodicDriveAmplitudeSpinBox") * driveOmega0(r, 15) / 2.0; }},
        {15, "grows like t^2", "cresce come t^2", 0.0, nullptr},
        {15, "one period (t = {12.6})", "un periodo (t = {12.6})", 0.05, [](GuideRun& r) { return 2.0 * kPi / driveOmega0(r, 15); }},
        {15, "three (t = {37.7})", "tre (t = {37.7})", 0.05, [](GuideRun& r) { return 3.0 * 2.0 * kPi / driveOmega0(r, 15); }},
        {15, "four (t = {50})", "quattro (t = {50})", 0.5, [](GuideRun& r) { return 4.0 * 2.0 * kPi / driveOmega0(r, 15); }},
        {15, "the {24}-wide periodic", "periodica larga {24}", 0.0, setting(15, "universeWidthSpinBox")},
        {15, "omega 0.45 or 0.55", "omega 0.45 o 0.55", 0.0, nullptr},
        {15, "period 2 pi/{0.05} = 126", "periodo 2 pi/{0.05} = 126", 5e-4, [](GuideRun& r) { return pageDetuning(r, 15, 0.55); }},
        {15, "2 pi/0.05 = {126}", "2 pi/0.05 = {126}", 0.5, [](GuideRun& r) { return 2.0 * kPi / pageDetuning(r, 15, 0.55); }},
        {15, "Amplitude to {0.35}: the growth", "Amplitude a {0.35}: la", 1e-9,
         fromLoad(15, [](GuideRun& r) { return r.spinBox("periodicDriveAmplitudeSpinBox") / 2.0; })},
        {15, "Phase (deg) to 90", "Phase (deg) a 90", 0.0, nullptr},
        {15, "the packet swings by about {2.2}", "il pacchetto oscilla di circa {2.2}", 0.05,
         [](GuideRun& r) { return resonantSwing(r, 1.0); }},
        {15, "37.7) by {6.6}", "37.7) di {6.6}", 0.05, [](GuideRun& r) { return resonantSwing(r, 3.0); }},
        {15, "by about {2.2}, after", "di circa {2.2}, dopo", 0.05,
         [](GuideRun& r) { return std::abs(r.at(15, 4 * kPi).observableHistory().newest().meanX); }},
        {15, "by {6.6}, after", "di {6.6}, dopo", 0.05,
         [](GuideRun& r) { return std::abs(r.at(15, 12 * kPi).observableHistory().newest().meanX); }},
        {15, "unchanged width {1}: it", "larghezza invariata {1}: e'", 0.01, lookedAgain(15, 12 * kPi, widestSoFar)},
        {15, "Sigma X in Time series, {1} until then", "Sigma X in Time series, {1} fino ad allora", 0.01,
         lookedAgain(15, 12 * kPi, widestSoFar)},
        {15, "by almost {9}.", "di quasi {9}.", 0.3,
         [](GuideRun& r) { return std::abs(r.at(15, 16 * kPi).observableHistory().newest().meanX); }},

        // 16 Driven Double Well (Off Resonance)
        {16, "(walls {5}, central barrier 0.8) starts", "(pareti {5}, barriera centrale 0.8) parte", 1e-6,
         [](GuideRun& r) { return double(loadedObject(r, 16, 0).value); }},
        {16, "central barrier {0.8}) starts", "centrale {0.8}) parte", 1e-6, [](GuideRun& r) { return double(loadedObject(r, 16, 1).value); }},
        {16, "F(t) = {0.1} sin(omega t)", "F(t) = {0.1} sin(omega t)", 0.0, setting(16, "periodicDriveAmplitudeSpinBox")},
        {16, "with omega = {0.5}.", "con omega = {0.5}.", 0.0, setting(16, "periodicDriveOmegaSpinBox")},
        {16, "omega0 = (E2 - E1)/hbar = {0.305}", "omega0 = (E2 - E1)/hbar = {0.305}", 5e-4,
         [](GuideRun& r) { return listedBoundEnergy(r, 16, 1) - listedBoundEnergy(r, 16, 0); }},
        {16, "/hbar = {0.305}, dipole", "/hbar = {0.305}, elemento", 5e-4, summaryFigure(16, 0.0, "rabiSummaryLabel", "", "omega12=")},
        {16, "|&lt;1|x|2&gt;| = {1.17}", "|&lt;1|x|2&gt;| = {1.17}", 0.005, summaryFigure(16, 0.0, "rabiSummaryLabel", "", "|x12|=")},
        {16, "A d/hbar = {0.117}", "A d/hbar = {0.117}", 5e-4, summaryFigure(16, 0.0, "rabiSummaryLabel", "", "OmegaR=")},
        {16, "omega0 = {0.195}", "omega0 = {0.195}", 5e-4, summaryFigure(16, 0.0, "rabiSummaryLabel", "", "detuning=")},
        {16, "sqrt(Delta^2 + Omega_R^2) = {0.227}", "sqrt(Delta^2 + Omega_R^2) = {0.227}", 5e-4,
         [](GuideRun& r) { return rabiSummaryGeneralised(r, 16); }},
        {16, "(period {27.6})", "(periodo {27.6})", 0.05, [](GuideRun& r) { return 2.0 * kPi / rabiSummaryGeneralised(r, 16); }},
        {16, "(Omega_R/Omega)^2 = {26} percent transfer", "(Omega_R/Omega)^2 = {26} per cento di trasferimento", 0.5,
         [](GuideRun& r) { return 100.0 * summaryFigure(16, 0.0, "rabiSummaryLabel", "", "RWA max P2=")(r); }},
        {16, "(Omega_R/Omega)^2 = {26} percent transfer", "(Omega_R/Omega)^2 = {26} per cento di trasferimento", 0.5,
         [](GuideRun& r) {
             // About 0.227.
             const double generalised = rabiSummaryGeneralised(r, 16);
             // (0.117/0.227)^2 = 0.265, as a percentage.
             return 100.0 * std::pow(figureAfter(r.label("rabiSummaryLabel"), "OmegaR=") / generalised, 2.0);
         }},
        {16, "measured P(state 2) overshoots", "la P(state 2) misurata", 0.0, nullptr},
        {16, "Rabi: P(state 1), P(state 2) and", "Rabi: P(state 1), P(state 2) e", 0.0, nullptr},
        {16, "omega to {0.3049} to reach", "omega a {0.3049} per arrivare", 5e-5, summaryFigure(16, 0.0, "rabiSummaryLabel", "", "omega12=")},
        {16, "or to 0.35 to see", "oppure a 0.35 per", 0.0, nullptr},
        {16, "up to about {0.39}", "fino a circa {0.39}", 0.01, summaryFigure(16, 30.0, "rabiSummaryLabel", "captured", "max P2=")},

        // 17 Driven Double Well (Rabi Resonance)
        {17, "driven at omega = {0.304940}, the", "forzata a omega = {0.304940}, la", 0.0, setting(17, "periodicDriveOmegaSpinBox")},
        {17, "amplitude A = {0.1}.", "ampiezza A = {0.1}.", 0.0, setting(17, "periodicDriveAmplitudeSpinBox")},
        {17, "P2(t) = sin^2(Omega_R t/2)", "P2(t) = sin^2(Omega_R t/2)", 0.0, nullptr},
        {17, "A d/hbar = {0.117}: a pi", "A d/hbar = {0.117}: un", 5e-4, summaryFigure(17, 0.0, "rabiSummaryLabel", "", "OmegaR=")},
        {17, "turns state 1 into state 2", "porta lo stato 1 nello stato 2", 0.0, nullptr},
        {17, "pi/Omega_R = {27}", "pi/Omega_R = {27}", 0.5, summaryFigure(17, 0.0, "rabiSummaryLabel", "", "first max~")},
        {17, "pi/Omega_R = {27}", "pi/Omega_R = {27}", 0.5,
         [](GuideRun& r) { return kPi / summaryFigure(17, 0.0, "rabiSummaryLabel", "", "OmegaR=")(r); }},
        {17, "full Rabi cycle about {54}", "ciclo di Rabi completo circa {54}", 0.5,
         [](GuideRun& r) { return 2.0 * summaryFigure(17, 0.0, "rabiSummaryLabel", "", "first max~")(r); }},
        {17, "lies near {1.58}, far", "vicino a {1.58}, lontano", 0.005, [](GuideRun& r) { return listedBoundEnergy(r, 17, 2); }},
        {17, "(t about {13})", "(t circa {13})", 0.5,
         [](GuideRun& r) { return summaryFigure(17, 0.0, "rabiSummaryLabel", "", "first max~")(r) / 2.0; }},
        {17, "near t = {27}, where", "verso t = {27}, dove", 0.5, summaryFigure(17, 0.0, "rabiSummaryLabel", "", "first max~")},
        {17, "Rabi: P(state 2) rises", "Rabi: P(state 2) sale", 0.0, nullptr},
        {17, "returns to state 1.", "torna allo stato 1.", 0.0, nullptr},
        {17, "Amplitude to {0.05}: the Rabi", "Amplitude a {0.05}: la", 1e-9,
         fromLoad(17, [](GuideRun& r) { return r.spinBox("periodicDriveAmplitudeSpinBox") / 2.0; })},
        {17, "Double it to {0.2}:", "Raddoppiala a {0.2}:", 1e-9,
         fromLoad(17, [](GuideRun& r) { return 2.0 * r.spinBox("periodicDriveAmplitudeSpinBox"); })},
        {17, "to about {0.98}", "circa {0.98}", 0.01, summaryFigure(17, 28.0, "rabiSummaryLabel", "captured", "max P2=")},
        {17, "stays close to {1}.", "resta vicino a {1}.", 0.02,
         lookedAgain(17, 28.0, shownFigure("rabiSummaryLabel", "min captured="))},
        {17, "pi pulse takes about {54}.", "impulso pi dura circa {54}.", 0.5,
         [](GuideRun& r) {
             // Half the amplitude halves Omega_R.
             r.edited(17, set("periodicDriveAmplitudeSpinBox", 0.05));
             // So the first maximum, pi/Omega_R, goes from 27 to 54.
             return figureAfter(r.label("rabiSummaryLabel"), "first max~");
         }},
        {17, "Move omega to {0.5} to return", "Riporta omega a {0.5} per tornare", 0.0, setting(16, "periodicDriveOmegaSpinBox")},

        // 18 Landau-Zener Sweep (Fast / Diabatic)
        {18, "(walls {5}, central barrier 0.8) is", "(pareti {5}, barriera centrale 0.8) e'", 1e-6,
         [](GuideRun& r) { return double(loadedObject(r, 18, 0).value); }},
        {18, "central barrier {0.8}) is", "centrale {0.8}) e'", 1e-6, [](GuideRun& r) { return double(loadedObject(r, 18, 1).value); }},
        {18, "from {+0.35} to -0.35", "da {+0.35} a -0.35", 0.0, setting(18, "linearSweepStartValueSpinBox")},
        {18, "from +0.35 to {-0.35}", "da +0.35 a {-0.35}", 0.0, setting(18, "linearSweepEndValueSpinBox")},
        {18, "Duration of {4}.", "Duration di {4}.", 0.0, setting(18, "linearSweepDurationSpinBox")},
        {18, "at t = {2} the left", "a t = {2} i livelli", 0.005, summaryFigure(18, 0.0, "landauZenerSummaryLabel", "", "crossing=")},
        {18, "gap Delta = {0.305}. The", "gap Delta = {0.305}. I", 5e-4, summaryFigure(18, 0.0, "landauZenerSummaryLabel", "", "gap=")},
        {18, "alpha = 2 |dF/dt| d = {0.41}", "alpha = 2 |dF/dt| d = {0.41}", 0.005,
         summaryFigure(18, 0.0, "landauZenerSummaryLabel", "", "d(epsilon)/dt=")},
        {18, "alpha = 2 |dF/dt| d = {0.41}", "alpha = 2 |dF/dt| d = {0.41}", 0.005,
         [](GuideRun& r) {
             // The page's dipole element, 1.17.
             const double d = summaryFigure(18, 0.0, "landauZenerSummaryLabel", "", "|x12|=")(r);
             // The rate from the form: 2 x 0.7/4 x 1.17 = 0.41.
             return 2.0 * std::abs(r.spinBox("linearSweepEndValueSpinBox") - r.spinBox("linearSweepStartValueSpinBox")) /
                    r.spinBox("linearSweepDurationSpinBox") * d;
         }},
        {18, "(d = {1.17} is", "(d = {1.17} e'", 0.005, summaryFigure(18, 0.0, "landauZenerSummaryLabel", "", "|x12|=")},
        {18, "exp(-pi Delta^2/(2 hbar alpha)) = {0.70}", "exp(-pi Delta^2/(2 hbar alpha)) = {0.70}", 0.005,
         summaryFigure(18, 0.0, "landauZenerSummaryLabel", "", "Pdiab=")},
        {18, "exp(-pi Delta^2/(2 hbar alpha)) = {0.70}", "exp(-pi Delta^2/(2 hbar alpha)) = {0.70}", 0.005,
         [](GuideRun& r) { return landauZenerFormula(r, 18); }},
        {18, "sweep (t = {4}) the", "passaggio (t = {4}) il", 0.0, setting(18, "linearSweepDurationSpinBox")},
        {18, "not add up to 1:", "non sommano a 1:", 0.0, nullptr},
        {18, "Pleft-state = {0.74}", "Pleft-state = {0.74}", 0.005,
         summaryFigure(18, 4.0 - kClockSlack, "landauZenerSummaryLabel", "", "Pleft-state=")},
        {18, "Pright-state = {0.20}", "Pright-state = {0.20}", 0.005,
         lookedAgain(18, 4.0 - kClockSlack, shownFigure("landauZenerSummaryLabel", "Pright-state="))},
        {18, "(captured = {0.94})", "(captured = {0.94})", 0.01, lookedAgain(18, 4.0, shownFigure("landauZenerSummaryLabel", "captured="))},
        {18, "8 gives P_d = {0.49}", "8 da' P_d = {0.49}", 0.005, sweepPdiab(18, set("linearSweepDurationSpinBox", 8.0))},
        {18, "20 gives {0.17}", "20 da' {0.17}", 0.005, sweepPdiab(18, set("linearSweepDurationSpinBox", 20.0))},
        {18, "40 gives {0.03}", "40 da' {0.03}", 0.005, sweepPdiab(18, set("linearSweepDurationSpinBox", 40.0))},

        // 19 Landau-Zener Sweep (Adiabatic)
        {19, "from +{0.35} to -0.35 in a Duration of 40", "va da +{0.35} a -0.35 in una Duration di 40", 0.0,
         setting(19, "linearSweepStartValueSpinBox")},
        {19, "to {-0.35} in a Duration", "a {-0.35} in una Duration", 0.0, setting(19, "linearSweepEndValueSpinBox")},
        {19, "Duration of {40}, crossing", "Duration di {40}, e passa", 0.0, setting(19, "linearSweepDurationSpinBox")},
        {19, "crossing zero at t = {20}.", "passa per zero a t = {20}.", 0.005,
         summaryFigure(19, 0.0, "landauZenerSummaryLabel", "", "crossing=")},
        {19, "alpha = {0.041}", "alpha = {0.041}", 5e-4, summaryFigure(19, 0.0, "landauZenerSummaryLabel", "", "d(epsilon)/dt=")},
        {19, "P_d = exp(-pi Delta^2/(2 hbar alpha))", "P_d = exp(-pi Delta^2/(2 hbar alpha))", 0.0, nullptr},
        {19, "alpha)) = {0.03} with", "alpha)) = {0.03} con", 0.005, summaryFigure(19, 0.0, "landauZenerSummaryLabel", "", "Pdiab=")},
        {19, "alpha)) = {0.03} with", "alpha)) = {0.03} con", 0.005, [](GuideRun& r) { return landauZenerFormula(r, 19); }},
        {19, "the gap Delta = {0.305}", "il gap Delta = {0.305}", 5e-4, summaryFigure(19, 0.0, "landauZenerSummaryLabel", "", "gap=")},
        {19, "around t = {20} the probability", "verso t = {20} la probabilita'", 0.005,
         summaryFigure(19, 0.0, "landauZenerSummaryLabel", "", "crossing=")},
        {19, "when the sweep ends at t = {40} about", "quando il passaggio finisce, a t = {40}, circa", 0.005,
         fromLoad(19, [](GuideRun& r) {
             // Start time plus Duration: when the sweep ends, which the guide puts at t = 40.
             return r.spinBox("linearSweepStartTimeSpinBox") + r.spinBox("linearSweepDurationSpinBox");
         })},
        {19, "about {95} percent", "circa il {95} per cento", 0.5,
         [](GuideRun& r) { return 100.0 * summaryFigure(19, 40.0, "landauZenerSummaryLabel", "", "Pright-state=")(r); }},
        {19, "walls alone, reads {0.91} then", "buca di destra, vale allora {0.91})", 0.005,
         summaryFigure(19, 40.0, "doubleWellSummaryLabel", "", "P_right=")},
        {19, "population stays near {1} throughout", "resta vicina a {1} per tutto", 0.1,
         [](GuideRun& r) {
             // The run to 40.
             r.at(19, 40.0);
             // Starts at 1, so the result never reads above 1.
             double lowest = 1.0;
             // The least lower-branch population among samples the Landau-Zener analysis marks
             // valid.
             for (const ObservableSample& s : r.window().observableHistory().samples())
                 if (s.landauZenerValid)
                     lowest = std::min(lowest, s.landauZenerLower);
             return lowest;
         }},

        // The tilt held after the sweep: the share left in the upper state
        // beats with the lower one, less of it the slower the sweep.
        {19, "Plower stays at {0.98}, but", "Plower resta a {0.98}, ma", 0.005,
         sweepPageSpan(19, 40.0, 80.0, &ObservableSample::landauZenerLower, false)},
        {19, "Plower stays at {0.98}, but", "Plower resta a {0.98}, ma", 0.005,
         sweepPageSpan(19, 40.0, 80.0, &ObservableSample::landauZenerLower, true)},
        {19, "between about {0.84} and 0.98", "tra circa {0.84} e 0.98", 0.005,
         sweepPageSpan(19, 40.0, 80.0, &ObservableSample::landauZenerRight, false)},
        {19, "0.84 and {0.98}, because", "0.84 e {0.98}, perche'", 0.005, sweepPageSpan(19, 40.0, 80.0, &ObservableSample::landauZenerRight, true)},
        {19, "because the {0.02} left", "perche' lo {0.02} rimasto", 0.005,
         sweepPageSpan(19, 40.0, 80.0, &ObservableSample::landauZenerUpper, true)},
        {19, "A Duration of {80} leaves", "Una Duration di {80} ve", 0.0,
         [](GuideRun& r) {
             // Loads the preset and sets the Duration, as the guide's try-this does.
             setValue(r.loaded(19), "linearSweepDurationSpinBox", 80.0);
             // Reading the spin box back shows whether it accepts 80. A control whose maximum is
             // lower would read less.
             return r.spinBox("linearSweepDurationSpinBox");
         }},
        {19, "leaves at most {0.0015} there", "lascia al piu' {0.0015}", 5e-4,
         sweepPageSpan(19, 80.0, 120.0, &ObservableSample::landauZenerUpper, true, set("linearSweepDurationSpinBox", 80.0))},
        {19, "stays between {0.90} and 0.94", "resta allora tra {0.90} e 0.94", 0.005,
         sweepPageSpan(19, 80.0, 120.0, &ObservableSample::landauZenerRight, false, set("linearSweepDurationSpinBox", 80.0))},
        {19, "between 0.90 and {0.94}", "tra 0.90 e {0.94}", 0.005,
         sweepPageSpan(19, 80.0, 120.0, &ObservableSample::landauZenerRight, true, set("linearSweepDurationSpinBox", 80.0))},

        {19, "Duration to 10: P_d rises to about {0.41}", "Duration a 10: P_d sale a circa {0.41}", 0.005,
         sweepPdiab(19, set("linearSweepDurationSpinBox", 10.0))},
        {19, "End value -0.2 (keep the Start value at {0.35}", "End value -0.2 (lascia lo Start value a {0.35}", 0.0,
         setting(19, "linearSweepStartValueSpinBox")},
        {19, "P_d falls to about {0.011}", "P_d scende a circa {0.011}", 5e-4,
         sweepPdiab(19, set("linearSweepEndValueSpinBox", -0.2))},

        // 20 Landau-Zener-Stueckelberg (Constructive)
        {20, "sweep (+{0.35} to -0.35 in 4)", "rapido (da +{0.35} a -0.35 in 4)", 0.0, setting(20, "linearSweepStartValueSpinBox")},
        {20, "to {-0.35} in 4) is", "a {-0.35} in 4) e'", 0.0, setting(20, "linearSweepEndValueSpinBox")},
        {20, "-0.35 in {4}) is followed", "-0.35 in {4}) e' seguito", 0.0, setting(20, "linearSweepDurationSpinBox")},
        {20, "Hold at End of {4} and", "Hold at End di {4} e", 0.0, setting(20, "linearSweepHoldDurationSpinBox")},
        {20, "back to +{0.35} in 4", "torna a +{0.35} in 4", 0.0, setting(20, "linearSweepStartValueSpinBox")},
        {20, "+0.35 in {4}. The", "+0.35 in {4}. L'", 0.0, setting(20, "linearSweepReturnDurationSpinBox")},
        {20, "at t = {2} and t = 10", "a t = {2} e t = 10", 0.005, summaryFigure(20, 0.0, "stueckelbergSummaryLabel", "", "cross1=")},
        {20, "and t = {10}.", "e t = {10}.", 0.005, summaryFigure(20, 0.0, "stueckelbergSummaryLabel", "", "cross2=")},
        {20, "with P_d = {0.70} it", "con P_d = {0.70} divide", 0.005,
         summaryFigure(20, 0.0, "stueckelbergSummaryLabel", "", "single-pass Pdiab=")},
        {20, "time ({5.6} rad here)", "energia ({5.6} rad qui)", 0.05, summaryFigure(20, 0.0, "stueckelbergSummaryLabel", "", "phase=")},
        {20, "returns {98} percent", "riporti il {98} per cento", 0.5,
         [](GuideRun& r) { return 100.0 * summaryFigure(20, 0.0, "stueckelbergSummaryLabel", "two-level model final", "Plower=")(r); }},
        {20, "ends with {0.96} there", "finisce con {0.96} su", 0.01, summaryFigure(20, 14.0, "stueckelbergSummaryLabel", "live", "Plower=")},
        {20, "hold times 0 to 12", "attese da 0 a 12", 0.0, nullptr},
        {20, "period about {7.2}, set", "periodo di circa {7.2}, fissato", 0.1, [](GuideRun& r) { return 2.0 * kPi / stueckelbergEndGap(r); }},
        {20, "(2 pi/{0.87})", "(2 pi/{0.87})", 0.005, stueckelbergEndGap},
        {20, "maxima near {3.6} and 10.8", "massimi verso {3.6} e 10.8", 0.1, stueckelbergFringeExtremum(20, 3.6)},
        {20, "and {10.8}.", "e {10.8}.", 0.1, stueckelbergFringeExtremum(20, 10.8)},
        {20, "Set Hold at End to 7", "Porta Hold at End a 7", 0.0, nullptr},
        {20, "lengthen the Duration and the Return duration so that each passage is adiabatic: then the fringe almost "
             "disappears",
         "allunga la Duration e la Return duration in modo che ogni passaggio sia adiabatico: allora la frangia quasi "
         "scompare",
         0.0, nullptr},
        {20, "Set it to {3.6} for the best", "Portalo a {3.6} per il ritorno", 0.1, stueckelbergFringeExtremum(20, 3.6)},
        {20, "later, near {4.3}, with", "tardi, verso {4.3}, con", 0.1, stueckelbergRunReturn(20, 4.4)},
        {20, "live Plower about {0.97})", "Plower live circa {0.97})", 0.01, stueckelbergRunReturn(20, 4.3, true)},

        // 21 Landau-Zener-Stueckelberg (Destructive)
        {21, "sweep +{0.35} to -0.35 in 4, return", "rapido da +{0.35} a -0.35 in 4, ritorno", 0.0,
         setting(21, "linearSweepStartValueSpinBox")},
        {21, "to {-0.35} in 4, return", "a {-0.35} in 4, ritorno", 0.0, setting(21, "linearSweepEndValueSpinBox")},
        {21, "-0.35 in {4}, return in 4)", "-0.35 in {4}, ritorno in 4)", 0.0, setting(21, "linearSweepDurationSpinBox")},
        {21, "return in {4}) but", "ritorno in {4}) ma", 0.0, setting(21, "linearSweepReturnDurationSpinBox")},
        {21, "Hold at End of {7}, so", "Hold at End di {7}, quindi", 0.0, setting(21, "linearSweepHoldDurationSpinBox")},
        {21, "at t = {2} and t = 13", "a t = {2} e t = 13", 0.005, summaryFigure(21, 0.0, "stueckelbergSummaryLabel", "", "cross1=")},
        {21, "and t = {13}.", "e t = {13}.", 0.005, summaryFigure(21, 0.0, "stueckelbergSummaryLabel", "", "cross2=")},
        {21, "only {31} percent", "solo il {31} per cento", 0.5,
         [](GuideRun& r) { return 100.0 * summaryFigure(21, 0.0, "stueckelbergSummaryLabel", "two-level model final", "Plower=")(r); }},
        {21, "while {69} percent", "mentre il {69} per cento", 0.5,
         [](GuideRun& r) { return 100.0 * summaryFigure(21, 0.0, "stueckelbergSummaryLabel", "two-level model final", "Pupper=")(r); }},
        {21, "live Plower = {0.47}", "live Plower = {0.47}", 0.01, summaryFigure(21, 17.0, "stueckelbergSummaryLabel", "live", "Plower=")},
        {21, "Pupper = {0.39}", "Pupper = {0.39}", 0.01, summaryFigure(21, 17.0, "stueckelbergSummaryLabel", "live", "Pupper=")},
        {21, "live Pright-state = {0.59} at t = 17", "live Pright-state = {0.59} a t = 17", 0.01, summaryFigure(21, 17.0, "stueckelbergSummaryLabel", "live", "Pright-state=")},
        {21, "(captured = {0.86})", "(captured = {0.86})", 0.01, summaryFigure(21, 17.0, "stueckelbergSummaryLabel", "live", "captured=")},
        {21, "adds about {2.6} rad", "aggiunge circa {2.6} rad", 0.05,
         [](GuideRun& r) { return 3.0 * stueckelbergEndGap(r); }},
        {21, "end tilt, {0.87}, times the 3 extra", "finale, {0.87}, per le 3", 0.005, stueckelbergEndGap},
        {21, "times the {3} extra time units", "per le {3} unita' di tempo in piu'", 0.0,
         [](GuideRun& r) { return setting(21, "linearSweepHoldDurationSpinBox")(r) - setting(20, "linearSweepHoldDurationSpinBox")(r); }},
        {21, "near a hold of {7.2};", "un'attesa di {7.2};", 0.1, stueckelbergFringeExtremum(21, 7.2)},
        {21, "through 5, 6, 7, 8 and 9", "a 5, 6, 7, 8 e 9", 0.0, nullptr},

        // 22 Ramsey Interferometry (Transfer Fringe)
        {22, "amplitude {0.1} at the carrier", "ampiezza {0.1} alla portante", 0.0, setting(22, "ramseyAmplitudeSpinBox")},
        {22, "omega = {0.304940}, the transition", "omega = {0.304940}, la frequenza", 5e-7, [](GuideRun& r) { return ramseyOmega0(r, 22); }},
        {22, "Each pulse lasts {14.35}: at", "Ogni impulso dura {14.35}: con", 0.0, setting(22, "ramseyPulseDurationSpinBox")},
        {22, "it takes {14.35} to reach", "servono {14.35} per arrivare", 0.0, setting(22, "ramseyPulseDurationSpinBox")},
        {22, "pi/(2 Omega_R) = {13.43} of a pi/2 pulse", "pi/(2 Omega_R) = {13.43} di un impulso pi/2", 0.005,
         [](GuideRun& r) { return kPi / (2.0 * summaryFigure(22, 0.0, "ramseySummaryLabel", "", "OmegaR=")(r)); }},
        {22, "{13.43} of a pi/2 pulse (pi/2 ideal on the page)", "{13.43} di un impulso pi/2 dell'onda rotante (pi/2 ideal nella pagina)",
         0.005, summaryFigure(22, 0.0, "ramseySummaryLabel", "", "pi/2 ideal=")},
        {22, "(live P1 = {0.50} when the first pulse ends)", "(live P1 = {0.50} alla fine del primo impulso)", 0.01,
         [](GuideRun& r) {
             // The first pulse's length from the loaded form.
             const double pulse = setting(22, "ramseyPulseDurationSpinBox")(r);
             // The live P1 a rounding short of the end of the first pulse, where a pi/2 pulse
             // leaves each population at one half.
             return summaryFigure(22, pulse - kClockSlack, "ramseySummaryLabel", "live", "P1=")(r);
         }},
        {22, "omega0 (tau + F) = {6.05} rad", "omega0 (tau + F) = {6.05} rad", 0.005, [](GuideRun& r) { return ramseyPhase(r, 22, true); }},
        {22, "omega0 F = {1.68} rad", "omega0 F = {1.68} rad", 0.005, [](GuideRun& r) { return ramseyPhase(r, 22, false); }},
        {22, "Free evolution time of {5.5}.", "Free evolution time di {5.5}.", 0.0, setting(22, "ramseyFreeDurationSpinBox")},
        {22, "omega0 F = {1.68} rad", "omega0 F = {1.68} rad", 0.005, summaryFigure(22, 0.0, "ramseySummaryLabel", "", "phase=")},
        {22, "sequence, t = {34.2}, the", "sequenza, t = {34.2}, la", 0.005, ramseySequenceEnd(22)},
        {22, "in state 2 (two-level model final P2 = {1.000})", "nello stato 2 (two-level model final P2 = {1.000})", 5e-4,
         summaryFigure(22, 0.0, "ramseySummaryLabel", "two-level model final", "P2=")},
        {22, "free time from 0 to about 30", "tempo libero da 0 a circa 30", 0.0, nullptr},
        {22, "2 pi/omega0 = {20.6}", "2 pi/omega0 = {20.6}", 0.05, [](GuideRun& r) { return 2.0 * kPi / ramseyOmega0(r, 22); }},
        {22, "run has {0.96} there", "corsa simulata ne ha {0.96}", 0.01, summaryFigure(22, 34.22, "ramseySummaryLabel", "live", "P2=")},
        {22, "the extra {10.25} is half", "i {10.25} in piu' sono mezza", 0.005,
         [](GuideRun& r) { return 15.75 - setting(22, "ramseyFreeDurationSpinBox")(r); }},
        {22, "Free evolution time to 15.75", "Free evolution time a 15.75", 0.0, nullptr},
        {22, "returns to state {1} (next experiment)", "torna allo stato {1} (esperimento successivo)", 0.01,
         ramseyFigureAfter(22, "two-level model final", "P1=", set("ramseyFreeDurationSpinBox", 15.75))},
        {22, "Keep F = 5.5 and set Second pulse phase to 180 deg", "Tieni F = 5.5 e porta Second pulse phase a 180 deg", 0.0, nullptr},
        {22, "returns the system to state {1}.", "riporta anch'esso il sistema allo stato {1}.", 0.01,
         ramseyFigureAfter(22, "two-level model final", "P1=", set("ramseySecondPhaseSpinBox", 180.0))},

        // 23 Ramsey Interferometry (Return Fringe)
        {23, "two pulses of {14.35} at the carrier", "due impulsi di {14.35} alla portante", 0.0, setting(23, "ramseyPulseDurationSpinBox")},
        {23, "omega = {0.304940}, amplitude", "omega = {0.304940}, ampiezza", 5e-7, setting(23, "ramseyOmegaSpinBox")},
        {23, "amplitude {0.1}), but", "ampiezza {0.1}), ma", 0.0, setting(23, "ramseyAmplitudeSpinBox")},
        {23, "Free evolution time of {15.75}.", "Free evolution time di {15.75}.", 0.0, setting(23, "ramseyFreeDurationSpinBox")},
        {23, "ends at t = {44.45}.", "finisce a t = {44.45}.", 0.005, ramseySequenceEnd(23)},
        {23, "omega0 F = {4.80} rad", "omega0 F = {4.80} rad", 0.005, summaryFigure(23, 0.0, "ramseySummaryLabel", "", "phase=")},
        {23, "omega0 F = {4.80} rad", "omega0 F = {4.80} rad", 0.005, [](GuideRun& r) { return ramseyPhase(r, 23, false); }},
        {23, "omega0 (tau + F) = {9.18} rad", "omega0 (tau + F) = {9.18} rad", 0.005, [](GuideRun& r) { return ramseyPhase(r, 23, true); }},
        {23, "sensitive to the phase omega0 (tau + F)", "sensibile alla fase omega0 (tau + F)", 0.0, nullptr},
        {23, "pi/omega0 = {10.3};", "pi/omega0 = {10.3};", 0.05, [](GuideRun& r) { return kPi / ramseyOmega0(r, 23); }},
        {23, "back in state 1 (live P1 = {0.99})", "tornata nello stato 1 (live P1 = {0.99})", 0.01,
         summaryFigure(23, 44.46, "ramseySummaryLabel", "live", "P1=")},
        {23, "differ by {10.25}, close", "differiscono di {10.25}, vicino", 0.005,
         [](GuideRun& r) { return setting(23, "ramseyFreeDurationSpinBox")(r) - setting(22, "ramseyFreeDurationSpinBox")(r); }},
        {23, "by 2.5 at a time from 5.5 to 26", "a passi di 2.5 da 5.5 a 26", 0.0, nullptr},

        // 24 Hahn Echo (Phase Refocusing)
        {24, "two pulses of {14.35}, free time 5.5", "due impulsi di {14.35}, tempo libero 5.5", 0.0, setting(24, "ramseyPulseDurationSpinBox")},
        {24, "free time {5.5}) with", "tempo libero {5.5}) con", 0.0, setting(24, "ramseyFreeDurationSpinBox")},
        {24, "two halves of {2.75}, and", "due meta' di {2.75}, e", 0.005,
         [](GuideRun& r) { return setting(24, "ramseyFreeDurationSpinBox")(r) / 2.0; }},
        {24, "Echo pi duration {25.75} at Echo pi phase 90", "Echo pi duration {25.75} e Echo pi phase 90", 0.0, setting(24, "ramseyEchoDurationSpinBox")},
        {24, "Echo pi phase {90} deg", "Echo pi phase {90} deg", 0.0, setting(24, "ramseyEchoPhaseSpinBox")},
        {24, "ends at t = {59.95}.", "finisce a t = {59.95}.", 0.005, ramseySequenceEnd(24)},
        {24, "pulse 1, free 1/2, echo pi pulse, free 2/2, pulse 2", "pulse 1, free 1/2, echo pi pulse, free 2/2, pulse 2", 0.0, nullptr},
        {24, "depends on the free time but on the axes about which the three pulses turn the state",
         "dipende allora piu' dal tempo libero ma dagli assi attorno ai quali i tre impulsi ruotano lo stato", 0.0, nullptr},
        {24, "(a pi pulse exchanges the two populations, and here both are near one half)",
         "(un impulso pi scambia le due popolazioni, e qui sono entrambe vicine a meta')", 0.0, nullptr},
        {24, "back in state 1 (live P1 = {0.99})", "di nuovo nello stato 1 (live P1 = {0.99})", 0.01,
         summaryFigure(24, 59.96, "ramseySummaryLabel", "live", "P1=")},
        {24, "P1 rises to about {0.89} in between", "P1 sale a circa {0.89} (un impulso", 0.01,
         [](GuideRun& r) {
             // The run to 59.96, just past the sequence's end.
             r.at(24, 59.96);
             // The echo pulse starts after the first pulse and half the free time: 14.35 + 2.75 =
             // 17.1.
             const double from = r.spinBox("ramseyPulseDurationSpinBox") + r.spinBox("ramseyFreeDurationSpinBox") / 2.0;
             // It ends at 17.1 + 25.75 = 42.85.
             const double to = from + r.spinBox("ramseyEchoDurationSpinBox");
             double highest = 0.0;
             // The highest live P1 among valid Ramsey samples inside that window.
             for (const ObservableSample& s : r.window().observableHistory().samples())
                 if (s.ramseyValid && s.time >= from && s.time <= to)
                     highest = std::max(highest, s.ramseyPopulation1);
             return highest;
         }},
        {24, "almost flat near {0}, because", "quasi piatta vicino a {0}, perche'", 0.02,
         [](GuideRun& r) {
             // 0 if no reading exceeds it.
             double largest = 0.0;
             // The final two-level P2 at five free times from 2.5 to 25. With the echo, the end
             // state does not follow F, so the largest stays near 0.
             for (const double free : {2.5, 10.0, 15.0, 20.0, 25.0})
                 largest = std::max(largest, ramseyFigureAfter(24, "two-level model final", "P2=", set("ramseyFreeDurationSpinBox", free))(r));
             return largest;
         }},
        // Each pulse's carrier restarts: a pulse starting t0 after the first
        // turns about its phase less omega0 t0.
        {24, "90 deg - omega0 x {17.1} for the echo pulse and 0 deg - omega0 x 45.6",
         "90 deg - omega0 x {17.1} per l'impulso di eco e 0 deg - omega0 x 45.6", 0.05,
         [](GuideRun& r) { return setting(24, "ramseyPulseDurationSpinBox")(r) + setting(24, "ramseyFreeDurationSpinBox")(r) / 2.0; }},
        {24, "0 deg - omega0 x {45.6} for the second", "0 deg - omega0 x {45.6} per il secondo", 0.05,
         [](GuideRun& r) {
             // The second pulse starts at 14.35 + 5.5 + 25.75 = 45.6.
             return setting(24, "ramseyPulseDurationSpinBox")(r) + setting(24, "ramseyFreeDurationSpinBox")(r) +
                    setting(24, "ramseyEchoDurationSpinBox")(r);
         }},
        {24, "bring the state back to state {1}; one", "riportare lo stato nello stato {1}; un'unica", 0.01,
         ramseyFigureAfter(24, "two-level model final", "P1=", [](MainWindow&) {})},
        // The state that holds most of the probability at the end.
        {24, "would end it in state {2}.", "lo porterebbe nello stato {2}.", 0.0,
         [](GuideRun& r) {
             // Rounding P2 turns it into a state index: P2 0.93 rounds to 1, giving state 2, and
             // P2 below one half would give state 1.
             return 1.0 + std::round(ramseyFigureAfter(24, "two-level model final", "P2=", [](MainWindow& w) {
                                         // Both phases are set to the figures the claims below
                                         // derive.
                                         setValue(w, "ramseyEchoPhaseSpinBox", 388.8);
                                         setValue(w, "ramseySecondPhaseSpinBox", 796.7);
                                     })(r));
         }},
        {24, "Echo pi phase {388.8} deg (90 + omega0 x 17.1 in degrees)", "Echo pi phase {388.8} deg (90 + omega0 x 17.1 in gradi)", 0.05,
         [](GuideRun& r) {
             // The echo pulse starts 17.1 after the first.
             const double start = setting(24, "ramseyPulseDurationSpinBox")(r) + setting(24, "ramseyFreeDurationSpinBox")(r) / 2.0;
             // 90 deg plus 0.30494 x 17.1 rad in degrees: 90 + 298.8 = 388.8.
             return setting(24, "ramseyEchoPhaseSpinBox")(r) + ramseyOmega0(r, 24) * start * 180.0 / kPi;
         }},
        {24, "Second pulse phase {796.7} deg (omega0 x 45.6)", "Second pulse phase {796.7} deg (omega0 x 45.6)", 0.05,
         [](GuideRun& r) {
             // The second pulse starts 45.6 after the first.
             const double start = setting(24, "ramseyPulseDurationSpinBox")(r) + setting(24, "ramseyFreeDurationSpinBox")(r) +
                                  setting(24, "ramseyEchoDurationSpinBox")(r);
             // 0 deg plus 0.30494 x 45.6 = 13.9 rad = 796.7 deg.
             return setting(24, "ramseySecondPhaseSpinBox")(r) + ramseyOmega0(r, 24) * start * 180.0 / kPi;
         }},
        {24, "ends in state 2 (two-level model final P2 = {0.93})", "finisce nello stato 2 (two-level model final P2 = {0.93})", 0.005,
         ramseyFigureAfter(24, "two-level model final", "P2=",
                           [](MainWindow& w) {
                               // The carrier-corrected echo phase.
                               setValue(w, "ramseyEchoPhaseSpinBox", 388.8);
                               // The carrier-corrected second pulse phase; together they end the
                               // nominal member in state 2.
                               setValue(w, "ramseySecondPhaseSpinBox", 796.7);
                           })},
        {24, "Set Echo pi phase to 0 deg", "Porta Echo pi phase a 0 deg", 0.0, nullptr},
        {24, "ends in state 2 (two-level model final P2 = {0.986})", "finisce nello stato 2 (two-level model final P2 = {0.986})", 5e-4,
         ramseyFigureAfter(24, "two-level model final", "P2=", set("ramseyEchoPhaseSpinBox", 0.0))},

        // 25 Ramsey Ensemble (Inhomogeneous Broadening)
        {25, "two pulses of {14.35} at omega", "due impulsi di {14.35} a omega", 0.0, setting(25, "ramseyPulseDurationSpinBox")},
        {25, "omega = {0.304940}, free time", "omega = {0.304940}, tempo libero", 5e-7, setting(25, "ramseyOmegaSpinBox")},
        {25, "free time {15.75}) on one", "tempo libero {15.75}) su una", 0.0, setting(25, "ramseyFreeDurationSpinBox")},
        {25, "page: {41} virtual", "Ramsey: {41} sistemi", 0.0,
         [](GuideRun& r) {
             // Loads the preset.
             r.at(25, 0.0);
             // The member count, from an integer spin box: 41.
             return double(r.intSpinBox("ramseyEnsembleMembersSpinBox"));
         }},
        // The members' span of three standard deviations is the analysis's own, not a setting.
        {25, "detuning = {0.06} (members out to 3 standard deviations)", "detuning = {0.06} (membri fino a 3 deviazioni standard)", 0.0,
         setting(25, "ramseyEnsembleSigmaSpinBox")},
        {25, "T = F + 4 tau/pi = {34.0}", "T = F + 4 tau/pi = {34.0}", 0.05, fromLoad(25, ramseyEffectiveTime)},
        {25, "with weight 2/pi, each pulse of length tau = {14.35}", "con peso 2/pi, ogni impulso di durata tau = {14.35}", 0.0,
         setting(25, "ramseyPulseDurationSpinBox")},
        {25, "decays roughly as exp(-(sigma T)^2/2), and 1/2 + exp(-(sigma T)^2/2)/2 = {0.56}",
         "decade circa come exp(-(sigma T)^2/2), e 1/2 + exp(-(sigma T)^2/2)/2 = {0.56}", 0.005,
         fromLoad(25, [](GuideRun& r) {
             // 0.06 x 34.0 = 2.04.
             const double phaseSpread = r.spinBox("ramseyEnsembleSigmaSpinBox") * ramseyEffectiveTime(r);
             // exp(-2.04^2/2) = 0.125, so 0.5 + 0.0625 = 0.56.
             return 0.5 + 0.5 * std::exp(-phaseSpread * phaseSpread / 2.0);
         })},
        // The formula's figure against the ensemble's mean that the page computes member by member.
        {25, "= {0.56} is close to the mean P1 that the page shows", "= {0.56} e' vicino alla P1 media che mostra la pagina", 0.015,
         summaryFigure(25, 0.0, "ramseySummaryLabel", "ensemble", "mean P1=")},
        {25, "already lost part of its contrast at the shortest free times, because the detuning acts during the pulses too",
         "gia' perso parte del suo contrasto ai tempi liberi piu' brevi, perche' il disaccordo agisce anche durante gli impulsi",
         0.0, nullptr},
        // The nominal member's two-level theory; the run of the same sequence is claimed in guide 23.
        {25, "returns to state {1} almost", "torna quasi del tutto nello stato {1}", 0.02,
         summaryFigure(25, 0.0, "ramseySummaryLabel", "two-level model final", "P1=")},
        // The ensemble's figures are its two-level theory, shown from Load on.
        {25, "about {57} percent in state 1", "circa il {57} per cento nello stato 1", 0.5,
         [](GuideRun& r) { return 100.0 * summaryFigure(25, 0.0, "ramseySummaryLabel", "ensemble", "mean P1=")(r); }},
        {25, "and {43} percent in state 2, close to the featureless value 1/2",
         "e il {43} per cento nello stato 2, vicino al valore senza struttura 1/2", 0.5,
         [](GuideRun& r) { return 100.0 * summaryFigure(25, 0.0, "ramseySummaryLabel", "ensemble", "P2=")(r); }},
        {25, "flattens towards 1/2 as", "appiattisce verso 1/2 quando", 0.0, nullptr},

        {25, "sigma T = 0.06 x 34.0 = {2.04} rad", "sigma T = 0.06 x 34.0 = {2.04} rad", 0.006,
         fromLoad(25, [](GuideRun& r) { return r.spinBox("ramseyEnsembleSigmaSpinBox") * ramseyEffectiveTime(r); })},
        {25, "Set sigma detuning to 0.02", "Porta sigma detuning a 0.02", 0.0, nullptr},
        {25, "falls to {0.68} rad", "scende a {0.68} rad", 0.006, fromLoad(25, [](GuideRun& r) { return 0.02 * ramseyEffectiveTime(r); })},
        {25, "returns about {90} percent to state 1", "torna per circa il {90} per cento nello stato 1", 1.0,
         [](GuideRun& r) { return 100.0 * ensembleMeanP1(r, 25, set("ramseyEnsembleSigmaSpinBox", 0.02)); }},
        {25, "Set it to 0.12", "Portalo a 0.12", 0.0, nullptr},
        {25, "Free evolution time to 5.5", "Free evolution time a 5.5", 0.0, nullptr},
        {25, "nominal member ends in state 2, as in the transfer", "nominale finisce nello stato 2, come nella", 0.0,
         nullptr},
        {25, "in state 2, much further from 1/2 than the {57} percent before",
         "nello stato 2, molto piu' lontano da 1/2 del {57} per cento di prima", 0.5,
         [](GuideRun& r) { return 100.0 * summaryFigure(25, 0.0, "ramseySummaryLabel", "ensemble", "mean P1=")(r); }},
        {25, "(two-level model P2 = {1.00})", "(two-level model P2 = {1.00})", 0.005,
         [](GuideRun& r) {
             // F 5.5 is the transfer sequence of guide 22.
             r.edited(25, set("ramseyFreeDurationSpinBox", 5.5));
             // So the nominal member's final P2 is near 1.
             return sectionFigure(r.label("ramseySummaryLabel"), "two-level model final", "P2=");
         }},
        {25, "ends about {69} percent in state 2", "per circa il {69} per cento nello stato 2", 1.0,
         [](GuideRun& r) { return 100.0 - 100.0 * ensembleMeanP1(r, 25, set("ramseyFreeDurationSpinBox", 5.5)); }},
        {25, "sigma T falls to {1.43} rad", "sigma T scende a {1.43} rad", 0.006,
         [](GuideRun& r) {
             // After the edited reload the form's F is 5.5.
             r.edited(25, set("ramseyFreeDurationSpinBox", 5.5));
             // 0.06 x (5.5 + 18.27) = 1.43.
             return r.spinBox("ramseyEnsembleSigmaSpinBox") * ramseyEffectiveTime(r);
         }},
        {25, "fringe contrast stays at {0.28}", "fringe contrast del riepilogo resta {0.28}", 0.005,
         [](GuideRun& r) {
             // Reloaded with F 5.5.
             r.edited(25, set("ramseyFreeDurationSpinBox", 5.5));
             // The ensemble's fringe contrast, read from its own part of the summary.
             return sectionFigure(r.label("ramseySummaryLabel"), "ensemble", "fringe contrast=");
         }},

        // 26 Hahn Echo Ensemble (Static Detuning Refocusing)
        {26, "ensemble of {41} members", "insieme di {41} membri", 0.0,
         [](GuideRun& r) {
             // Loads the preset.
             r.at(26, 0.0);
             // The same member count as preset 25: 41.
             return double(r.intSpinBox("ramseyEnsembleMembersSpinBox"));
         }},
        {26, "sigma detuning {0.06}, but", "sigma detuning {0.06}, ma", 0.0, setting(26, "ramseyEnsembleSigmaSpinBox")},
        {26, "free time of {15.75} is split", "tempo libero di {15.75} e' diviso", 0.0, setting(26, "ramseyFreeDurationSpinBox")},
        {26, "Echo pi pulse of {25.75} at phase 90", "Echo pi pulse di {25.75} con fase 90", 0.0, setting(26, "ramseyEchoDurationSpinBox")},
        {26, "at phase {90} deg", "con fase {90} deg", 0.0, setting(26, "ramseyEchoPhaseSpinBox")},
        {26, "Pulses of {14.35} at omega", "Impulsi di {14.35} a omega", 0.0, setting(26, "ramseyPulseDurationSpinBox")},
        {26, "omega = {0.304940} open", "omega = {0.304940} aprono", 5e-7, setting(26, "ramseyOmegaSpinBox")},
        {26, "ends at t = {70.2}.", "finisce a t = {70.2}.", 0.005, ramseySequenceEnd(26)},
        {26, "delta F/2", "delta F/2", 0.0, nullptr},
        {26, "ends with {99} percent in state 1 (two-level model final P1 = 0.985)",
         "finisce con il {99} per cento nello stato 1 (two-level model final P1 = 0.985)", 0.5,
         [](GuideRun& r) { return 100.0 * summaryFigure(26, 0.0, "ramseySummaryLabel", "two-level model final", "P1=")(r); }},
        {26, "(two-level model final P1 = {0.985})", "(two-level model final P1 = {0.985})", 5e-4, summaryFigure(26, 0.0, "ramseySummaryLabel", "two-level model final", "P1=")},
        // The ensemble's figure is its two-level theory, shown from Load on.
        {26, "keeps about {93} percent", "conserva circa il {93} per cento", 0.5,
         [](GuideRun& r) { return 100.0 * summaryFigure(26, 0.0, "ramseySummaryLabel", "ensemble", "mean P1=")(r); }},
        {26, "pulse 1, free 1/2, echo pi pulse, free 2/2, pulse 2", "pulse 1, free 1/2, echo pi pulse, free 2/2, pulse 2", 0.0, nullptr},
        {26, "flattening to 1/2", "appiattirsi a 1/2", 0.0, nullptr},
        {26, "with {0.96} (live P1)", "con {0.96} (live P1)", 0.01, summaryFigure(26, 70.22, "ramseySummaryLabel", "live", "P1=")},
        {26, "against {57} percent for the same spread", "contro il {57} per cento della stessa", 0.5,
         [](GuideRun& r) { return 100.0 * ensembleMeanP1(r, 26, withoutEcho(0.06)); }},
        {26, "raise sigma detuning to 0.12", "alza sigma detuning a 0.12", 0.0, nullptr},

        {3, "(above Ekin = {3.125})", "(sopra Ekin = {3.125})", 5e-4, fromLoad(3, [](GuideRun& r) { return px(r) * px(r) / (2.0 * mass(r)); })},
        {3, "stands at x = {0} with", "sta in x = {0} con", 0.0, setting(3, "singleSlitCenterXSpinBox")},
        {3, "centred on y = {0}.", "centrata su y = {0}.", 0.0, setting(3, "singleSlitCenterYSpinBox")},
        {3, "px {2.5}, wavelength", "px {2.5}, lunghezza", 5e-4, preparedFigure(3, &PreparedPacket::meanPx)},
        {3, "2 pi hbar/px = {2.51})", "2 pi hbar/px = {2.51})", 0.005, [](GuideRun& r) { return loadedWavelength(r, 3); }},
        {3, "larger than 1,", "maggiore di 1,", 0.0, nullptr},
        {3, "(P_right = {0.60} at t = 8", "(P_right = {0.60} a t = 8", 0.005,
         [](GuideRun& r) {
             // Just short of t = 8, so the figure is that step's, not a tick past it.
             r.at(3, 8.0 - kClockSlack);
             // P_right from the Probabilities row.
             return figureAfter(r.diagnostics("Scattering", "Probabilities"), "P_right=");
         }},
        {3, "on the screen at x = {8}, near", "sullo schermo in x = {8}, verso", 0.0, setting(3, "detectorXSpinBox")},
        {3, "near {28} degrees, are fringes", "verso {28} gradi, sono frange", 1.0, darkDirectionOnScreen(3, 8.0, 10.0)},
        {3, "Set Wall width to 1.0 and Slit height", "Porta Wall width a 1.0 e Slit height", 0.0, nullptr},
        {3, "with Wall width 1.0 they are gone", "con Wall width 1.0 spariscono", 0.0, nullptr},
        {3, "Slit height to 5.0: lambda/w = {0.50}", "Slit height a 5.0: lambda/w = {0.50}", 0.005,
         [](GuideRun& r) { return loadedWavelength(r, 3) / 5.0; }},
        {3, "near {32} degrees, close", "verso {32} gradi, vicino", 1.0, darkDirectionOnScreen(3, 8.0, 10.0, slitInOpaqueWall(5.0))},
        {3, "the {30} degrees of sin(theta) = lambda/w", "ai {30} gradi di sin(theta) = lambda/w", 0.5,
         [](GuideRun& r) { return degrees(std::asin(loadedWavelength(r, 3) / 5.0)); }},
        {3, "With 3.1 (lambda/w = {0.81})", "Con 3.1 (lambda/w = {0.81})", 0.005,
         [](GuideRun& r) { return loadedWavelength(r, 3) / 3.1; }},
        {3, "near {54} degrees, but none form", "verso {54} gradi, ma non se ne formano", 0.5,
         [](GuideRun& r) { return degrees(std::asin(loadedWavelength(r, 3) / 3.1)); }},
        {3, "Momentum px to 5 (wavelength {1.26})", "Momentum px a 5 (lunghezza d'onda {1.26})", 0.005, packetWavelength(3, 5.0)},
        {3, "the same lambda/w = {0.81} and again no dark line", "lo stesso lambda/w = {0.81} e di nuovo nessuna linea scura", 0.005,
         [](GuideRun& r) { return packetWavelength(3, 5.0)(r) / setting(3, "singleSlitHeightSpinBox")(r); }},
        {3, "V0 raised to 50", "V0 alzato a 50", 0.0, nullptr},
        {3, "opaque at Ekin = {12.5}.", "opaca con Ekin = {12.5}.", 1e-9, [](GuideRun& r) { return std::pow(editedPacket(3, 5.0, &PreparedPacket::meanPx)(r), 2) / (2.0 * mass(r)); }},

        // 4 Double Slit Interference
        {4, "(V0 = {50}, width 0.32)", "(V0 = {50}, spessore 0.32)", 0.0, setting(4, "doubleSlitV0SpinBox")},
        {4, "width {0.32}) at x = 0", "spessore {0.32}) in x = 0", 0.0, setting(4, "doubleSlitWallWidthSpinBox")},
        {4, "at x = {0} has", "in x = {0} ha", 0.0, setting(4, "doubleSlitCenterXSpinBox")},
        {4, "height {0.72} whose", "alte {0.72} con", 0.0, setting(4, "doubleSlitHeightSpinBox")},
        {4, "are {2.2} apart", "distanti {2.2} (Separation)", 0.0, setting(4, "doubleSlitSeparationSpinBox")},
        {4, "(Sigma {3.0}, px 2.5", "(Sigma {3.0}, px 2.5", 0.005, preparedFigure(4, &PreparedPacket::sigmaX)},
        {4, "px {2.5}, wavelength", "px {2.5}, lunghezza", 5e-4, preparedFigure(4, &PreparedPacket::meanPx)},
        {4, "wavelength {2.51}) covers", "lunghezza d'onda {2.51}) copre", 0.005, [](GuideRun& r) { return loadedWavelength(r, 4); }},
        {4, "lambda/d = {1.14} no", "lambda/d = {1.14} non", 0.005, [](GuideRun& r) { return loadedWavelength(r, 4) / r.spinBox("doubleSlitSeparationSpinBox"); }},
        {4, "lambda/(2d) = {0.57}", "lambda/(2d) = {0.57}", 0.005, [](GuideRun& r) { return loadedWavelength(r, 4) / 2.0 / r.spinBox("doubleSlitSeparationSpinBox"); }},
        {4, "dark lines near {35} degrees", "linee scure verso {35} gradi", 1.5,
         [](GuideRun& r) { return std::atan(firstDarkY(r.at(4, 8.0).waveField(), 8.0) / 8.0) * 180.0 / kPi; }},
        {4, "near y = +/-{5.6}", "verso y = +/-{5.6}", 0.4, [](GuideRun& r) { return firstDarkY(r.at(4, 8.0).waveField(), 8.0); }},
        {4, "Detector X = {8}", "Detector X = {8}", 0.0, setting(4, "detectorXSpinBox")},
        {4, "Fixed X {8}, and at t = 8", "Fixed X {8}, e a t = 8", 0.0, setting(4, "detectorXSpinBox")},
        {4, "about {0.2}% through", "circa lo {0.2}%", 0.1,
         [](GuideRun& r) {
             // Slit height 0 closes both slits, so all that reaches the right has come through the
             // wall; the run goes to 8, capped at 20.
             r.until(4, [](GuideRun& g) { return g.now() >= 8.0 - 1e-9; }, 20.0, set("doubleSlitHeightSpinBox", 0.0));
             // As a percentage: about 0.2.
             return 100.0 * figureAfter(r.diagnostics("Scattering", "Probabilities"), "P_right=");
         }},
        {4, "sin(theta) = (n + 1/2) lambda/d", "sin(theta) = (n + 1/2) lambda/d", 0.0, nullptr},
        {4, "After t = 8 choose Shots {1000}", "Dopo t = 8 scegli Shots {1000}", 0.0,
         [](GuideRun& r) {
             // Loads the preset and finds the Shots combo box.
             auto* shots = control<QComboBox>(r.loaded(4), "measurementShotsComboBox");
             // 1000 when the combo box offers an item "1000"; 0 otherwise, which fails the claim.
             return shots->findText(QStringLiteral("1000")) >= 0 ? 1000.0 : 0.0;
         }},
        {4, "Separation to 5.0: lambda/d = {0.50}", "Separation a 5.0: lambda/d = {0.50}", 0.005,
         [](GuideRun& r) { return loadedWavelength(r, 4) / 5.0; }},
        {4, "at 0 and about +/-{30} degrees", "a 0 e a circa +/-{30} gradi", 0.5,
         [](GuideRun& r) { return degrees(std::asin(loadedWavelength(r, 4) / 5.0)); }},
        {4, "near +/-{14.6} degrees", "verso +/-{14.6} gradi", 0.5,
         darkDirectionOnScreen(4, 8.0, 10.0, set("doubleSlitSeparationSpinBox", 5.0))},
        {4, "screen at x = 8 the fringe spacing near the axis is about lambda L/d = {4}",
         "schermo in x = 8 la distanza fra le frange vicino all'asse e' circa lambda L/d = {4}", 0.1,
         [](GuideRun& r) { return loadedWavelength(r, 4) * r.spinBox("detectorXSpinBox") / 5.0; }},
        {4, "estimates: {8} from the slits", "lontano: a {8} dalle", 0.0, setting(4, "detectorXSpinBox")},
        {4, "Momentum px to 5 (wavelength {1.26})", "Momentum px a 5 (lunghezza d'onda {1.26})", 0.005, packetWavelength(4, 5.0)},
        {4, "Ekin = {12.5}. Lower", "Ekin = {12.5}. Abbassa", 1e-9, [](GuideRun& r) { return std::pow(editedPacket(4, 5.0, &PreparedPacket::meanPx)(r), 2) / (2.0 * mass(r)); }},
        {4, "Lower V0 to 8 and about {40}% of", "Abbassa V0 a 8 e circa il {40}% del", 2.0,
         fromLoad(4, [](GuideRun& r) {
             // Ekin 3.125.
             const double e = px(r) * px(r) / (2.0 * mass(r));
             // The double-slit wall (width 0.32) at V0 8, by the square-barrier reference, as a
             // percentage: about 40.
             return 100.0 * SquareBarrier1D::compute(e, 8.0, r.spinBox("doubleSlitWallWidthSpinBox"), mass(r), 1.0).transmission;
         })},
        {4, "seen 8 from the slits out to about {42} degrees", "vista a 8 dalle fenditure, fino a circa {42} gradi", 1.5,
         [](GuideRun& r) {
             // With V0 8 the wall lets part of the wave through between the slits; the run goes to
             // 8, capped at 20.
             r.until(4, [](GuideRun& g) { return g.now() >= 8.0 - 1e-9; }, 20.0, set("doubleSlitV0SpinBox", 8.0));
             // The first dark point on x = 8 at t = 8, as an angle.
             return degrees(std::atan(firstDarkY(r.window().waveField(), 8.0) / 8.0));
         }},
        {4, "Mode Detector screen temporal flux", "Mode Detector screen temporal flux", 0.0, nullptr},
        {4, "press Sample arrivals", "premi Sample arrivals", 0.0, nullptr},
        {4, "is nearly flat here, because each opening is narrower than half a wavelength",
         "qui e' quasi piatto, perche' ogni apertura e' piu' stretta di mezza lunghezza d'onda", 0.0, nullptr},

        // 7 Resonant Tunneling (Double Barrier)
        {7, "height {4.5} and thickness", "alte {4.5} e spesse", 0.0, [](GuideRun& r) { r.asLoaded(7); return figureAfter(r.diagnostics("Resonance", "Double barrier"), "V1="); }},
        {7, "thickness {0.64} stand", "spesse {0.64} stanno", 0.0, [](GuideRun& r) { r.asLoaded(7); return figureAfter(r.diagnostics("Resonance", "Double barrier"), "a1="); }},
        {7, "width L = {1.76}", "larga L = {1.76}", 5e-4, [](GuideRun& r) { r.asLoaded(7); return figureAfter(r.diagnostics("Resonance", "Double barrier"), "L="); }},
        {7, "x = -1.2 and x = +{1.2}", "x = -1.2 e x = +{1.2}", 1e-6, [](GuideRun& r) { return double(r.asLoaded(7).scene().objects().back().centerX); }},
        {7, "at x = {-1.2}", "in x = {-1.2}", 1e-6, [](GuideRun& r) { return double(r.asLoaded(7).scene().objects().front().centerX); }},
        {7, "{81.92} wide", "largo {81.92}", 0.0, setting(7, "universeWidthSpinBox")},
        {7, "(Sigma {2.4}, px", "(Sigma {2.4}, px", 0.005, preparedFigure(7, &PreparedPacket::sigmaX)},
        {7, "px {2.5}, Ex", "px {2.5}, Ex", 5e-4, preparedFigure(7, &PreparedPacket::meanPx)},
        {7, "Ex = {3.125}) starts", "Ex = {3.125}) parte", 5e-4, fromLoad(7, [](GuideRun& r) { return px(r) * px(r) / 2.0 / mass(r); })},
        {7, "T = {0.344} at this", "T = {0.344} a questa", 5e-4, planeWaveFigure(7, "T1=")},
        {7, "T1 T2/(1 - R1 R2) = {0.21} (with R = 1 - T)", "T1 T2/(1 - R1 R2) = {0.21} (con R = 1 - T)", 0.005,
         [](GuideRun& r) {
             // Loads the preset; the row is stationary theory.
             r.asLoaded(7);
             const QString row = r.diagnostics("Tunneling", "Plane-wave theory");
             // The transmissions of the two barriers singly.
             const double t1 = figureAfter(row, "T1="), t2 = figureAfter(row, "T2=");
             // Their incoherent combination: 0.344^2/(1 - 0.656^2) = 0.118/0.570 = 0.21.
             return t1 * t2 / (1.0 - (1.0 - t1) * (1.0 - t2));
         }},
        {7, "peaks at Ex = {3.12} (the summary's sweep peak)", "ha il picco a Ex = {3.12} (il picco", 0.01, [](GuideRun& r) { r.asLoaded(7); return figureAfter(r.label("resonanceSummaryLabel"), "sweep peak: E="); }},
        {7, "double T = {0.999} in the row", "double T = {0.999} nella riga", 5e-4, planeWaveFigure(7, "double T=")},
        {7, "call packet T: {0.380}.", "chiamano packet T: {0.380}.", 5e-4, [](GuideRun& r) { r.asLoaded(7); return figureAfter(r.diagnostics("Resonance", "Cavity / reference"), "packet T="); }},
        {7, "about {2.4} here", "circa {2.4} qui", 0.1, [](GuideRun& r) { return 1.0 / pageResonance(r, 2.0, 4.4).width; }},
        {7, "about {0.41} wide", "larga circa {0.41}", 0.01, [](GuideRun& r) { return pageResonance(r, 2.0, 4.4).width; }},
        {7, "spread is about {0.5}", "pacchetto circa {0.5}", 0.05,
         fromLoad(7, [](GuideRun& r) { return px(r) / mass(r) * r.prepared().sigmaPx; })},
        {7, "Near t = {14.1} the run", "Verso t = {14.1} la corsa", 0.05, pauseTime(7)},
        {7, "P_T, about {0.375}", "P_T misurata, circa {0.375}", 0.0015, pausedFigure(7, "P_T=")},
        {7, "(cells of {0.16} slightly smooth", "(celle di {0.16} smussano", 1e-6, [](GuideRun& r) { return double(r.asLoaded(7).waveField().dx()); }},
        {7, "(the summary reads Ex = {0.81})", "(il riepilogo legge Ex = {0.81})", 0.005,
         [](GuideRun& r) {
             // Reloads with px 1.27.
             r.edited(7, set("momentumSpinBox", 1.27));
             // 1.27^2/2 = 0.81.
             return figureAfter(r.label("resonanceSummaryLabel"), "Ex=");
         }},
        {7, "to {1.27} (the summary reads", "a {1.27} (il riepilogo", 0.01,
         [](GuideRun& r) {
             // The energy of the resonance the page finds between 0.3 and 1.5.
             const double energy = pageResonance(r, 0.3, 1.5).energy;
             // sqrt(2 m E), with m read from the preset 7 form that pageResonance left loaded:
             // about 1.27.
             return std::sqrt(2.0 * mass(r) * energy);
         }},
        {7, "only {0.04} wide", "solo {0.04}", 0.01, [](GuideRun& r) { return pageResonance(r, 0.3, 1.5).width; }},
        {7, "the stationary T is only {0.09}", "la T stazionaria vale solo {0.09}", 0.005,
         [](GuideRun& r) {
             // Reloads with px 1.27.
             r.edited(7, set("momentumSpinBox", 1.27));
             // The packet T of the Cavity / reference row.
             return figureAfter(r.diagnostics("Resonance", "Cavity / reference"), "packet T=");
         }},
        {7, "Sigma to {4}: the energy", "Sigma a {4}: la dispersione", 0.0, nullptr},
        {7, "about {26} time units (hbar/Gamma)", "circa {26} unita' di tempo (hbar/Gamma)", 1.0,
         [](GuideRun& r) { return 1.0 / pageResonance(r, 0.3, 1.5).width; }},
        {7, "near t = {39}, and the measured P_T", "verso t = {39}, e la P_T misurata", 0.5,
         [](GuideRun& r) {
             // The edited run until separated(), capped at 60.
             const auto split = [](GuideRun& g) { return g.separated(); };
             // The time it stopped, or NaN if it reached the cap.
             return r.until(7, split, 60.0, set("momentumSpinBox", 1.27)) ? r.now()
                                                                          : std::numeric_limits<double>::quiet_NaN();
         }},
        {26, "falls back to {57} percent", "ricade al {57} per cento", 0.5,
         [](GuideRun& r) { return 100.0 * ensembleMeanP1(r, 26, withoutEcho(0.06)); }},
        {26, "recovers about {82} percent", "recupera ancora circa l'{82} per cento", 0.5,
         [](GuideRun& r) { return 100.0 * ensembleMeanP1(r, 26, set("ramseyEnsembleSigmaSpinBox", 0.12)); }},
        {26, "down to about {52} percent", "a circa il {52} per cento", 0.5,
         [](GuideRun& r) { return 100.0 * ensembleMeanP1(r, 26, withoutEcho(0.12)); }},
        {26, "0.02: about {98} percent", "0.02: circa il {98} per cento", 1.0,
         [](GuideRun& r) { return 100.0 * ensembleMeanP1(r, 26, set("ramseyEnsembleSigmaSpinBox", 0.02)); }},
    };
    // The same list on every call.
    return claims;
}

// The guides whose every number is a claim above.
const std::vector<int> kCompleteGuides = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                          14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};

// The guides in groups that each take under half a minute on an idle
// machine, so that each stays well inside a few minutes on a busy one.
TEST(GuideClaimsEarly, FreePacketAndBarrierGuidesQuoteWhatTheProgramShows) { checkClaims(earlyClaims(), 0, 1); }

// Each test checks the claims whose presets lie from its first number to its second, here preset 2
// alone.
TEST(GuideClaimsEarly, TunnellingGuideQuotesWhatTheProgramShows) { checkClaims(earlyClaims(), 2, 2); }

// The single slit, whose darkDirectionOnScreen readings run to t = 10 each.
TEST(GuideClaimsEarly, SingleSlitGuideQuotesWhatTheProgramShows) { checkClaims(earlyClaims(), 3, 3); }

// The double slit, whose edited runs to t = 8 make it a group of its own.
TEST(GuideClaimsEarly, DoubleSlitGuideQuotesWhatTheProgramShows) { checkClaims(earlyClaims(), 4, 4); }

// Presets 5 and 6: the obstacle's discScattering runs and the wedge's static figures.
TEST(GuideClaimsEarly, ObstacleAndWedgeGuidesQuoteWhatTheProgramShows) { checkClaims(earlyClaims(), 5, 6); }

// Preset 7 alone, since pageResonance scans the page many times per call.
TEST(GuideClaimsEarly, ResonantTunnellingGuideQuotesWhatTheProgramShows) { checkClaims(earlyClaims(), 7, 7); }

// The harmonic trap, including the runs of swingPeriod and breathingInTheTrap.
TEST(GuideClaimsEarly, HarmonicTrapGuideQuotesWhatTheProgramShows) { checkClaims(earlyClaims(), 8, 8); }

// The Gaussian and the finite well, the measured packet.
TEST(GuideClaimsEarly, WellAndMeasurementGuidesQuoteWhatTheProgramShows) { checkClaims(earlyClaims(), 9, 11); }

// The double well and the quench.
TEST(GuideClaimsEarly, DoubleWellAndQuenchGuidesQuoteWhatTheProgramShows) { checkClaims(earlyClaims(), 12, 13); }

// The driven trap off and at resonance, the driven double well off it.
TEST(GuideClaimsEarly, DrivenGuidesQuoteWhatTheProgramShows) { checkClaims(earlyClaims(), 14, 16); }

// The Rabi resonance and the fast sweep.
TEST(GuideClaimsEarly, RabiAndDiabaticSweepGuidesQuoteWhatTheProgramShows) { checkClaims(earlyClaims(), 17, 18); }

// Preset 19 alone, since its sweepPageSpan stretches run on to 80 and to 120.
TEST(GuideClaimsEarly, AdiabaticSweepGuideQuotesWhatTheProgramShows) { checkClaims(earlyClaims(), 19, 19); }

// Both Stueckelberg presets together, since stueckelbergEndGap reads both.
TEST(GuideClaimsEarly, StueckelbergGuidesQuoteWhatTheProgramShows) { checkClaims(earlyClaims(), 20, 21); }

// The transfer fringe of guide 22.
TEST(GuideClaimsEarly, RamseyTransferGuideQuotesWhatTheProgramShows) { checkClaims(earlyClaims(), 22, 22); }

// The return fringe: ramseySequenceEnd and the live P1 just past the end.
TEST(GuideClaimsEarly, RamseyReturnGuideQuotesWhatTheProgramShows) { checkClaims(earlyClaims(), 23, 23); }

// The Hahn echo, which reloads preset 24 for each edited phase.
TEST(GuideClaimsEarly, HahnEchoGuideQuotesWhatTheProgramShows) { checkClaims(earlyClaims(), 24, 24); }

// Presets 25 and 26 together; preset 26's claims compare the echo with the plain ensemble through
// withoutEcho.
TEST(GuideClaimsEarly, EnsembleGuidesQuoteWhatTheProgramShows) { checkClaims(earlyClaims(), 25, 26); }

// Checks that the guides listed in kCompleteGuides have every number covered by an entry of this
// list.
TEST(GuideClaimsEarly, EveryNumberOfTheCheckedGuidesIsClaimed) { checkCoverage(kCompleteGuides, earlyClaims()); }

// Words of a guide that name a control, against the text the control shows
// on the preset as Load leaves it (a label's or a button's text, a combo
// box's current item), once `choice` is chosen in the combo box `chooser`.
struct ControlWords {
    // The preset whose guide and form are checked.
    int preset;
    // A phrase that must occur verbatim in the preset's English guide.
    const char* english;
    // The same phrase as the Italian guide words it.
    const char* italian;
    // The control's object name.
    const char* control;
    // The text it must show, compared exactly.
    const char* shown;
    // A combo box to set first, or null to leave the form as loaded.
    const char* chooser = nullptr;
    // The item chosen in that combo box.
    const char* choice = nullptr;
};

// Reads a control's visible text by its kind.
QString shownText(const MainWindow& window, const char* name)
{
    // Found by object name among the window's children.
    const auto* object = window.findChild<QWidget*>(QLatin1String(name));
    // A label first, then a button, then a combo box's current item.
    if (const auto* label = qobject_cast<const QLabel*>(object))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(object))
        return button->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(object))
        return combo->currentText();
    // A missing control, or one of another kind, gives a text that no expected words can match, so
    // the check fails and prints the name.
    return QStringLiteral("(no such control)");
}

TEST(GuideClaimsEarly, ControlsTheGuidesNameShowTheirWords)
{
    // Some phrases appear twice, to check the label and the value control one at a time, as for
    // Display scale.
    const ControlWords rows[] = {
        {2, "keeps Display scale at Linear", "lascia Display scale su Linear", "displayScaleLabel", "Display scale"},
        {2, "keeps Display scale at Linear", "lascia Display scale su Linear", "displayScaleComboBox", "Linear"},
        {2, "whose Level spacing is Logarithmic", "con Level spacing Logarithmic", "probabilityContourSpacingLabel",
         "Level spacing"},
        {2, "whose Level spacing is Logarithmic", "con Level spacing Logarithmic", "probabilityContourSpacingComboBox",
         "Logarithmic"},
        {4, "choose Section Vertical: vary Y and Fixed X", "scegli Section Vertical: vary Y e Fixed X",
         "crossSectionAxisLabel", "Section"},
        {4, "choose Section Vertical: vary Y and Fixed X", "scegli Section Vertical: vary Y e Fixed X",
         "crossSectionPositionLabel", "Fixed X", "crossSectionAxisComboBox", "Vertical: vary Y"},
        {5, "Cross-section across x = 3 (Vertical: vary Y)", "Cross-section attraverso x = 3 (Vertical: vary Y)",
         "crossSectionAxisComboBox", "Vertical: vary Y", "crossSectionAxisComboBox", "Vertical: vary Y"},
        {12, "then Compute states on the Bound states page", "poi Compute states nella pagina Bound states",
         "boundComputeButton", "Compute states"},
        {12, "press Prepare superposition on the Bound states page", "premi Prepare superposition nella pagina Bound",
         "boundPrepareSuperpositionButton", "Prepare superposition"},
        {20, "the Duration and the Return duration", "la Duration e la Return duration",
         "linearSweepReturnDurationLabel", "Return duration"},
        {21, "A change of the Return duration", "cambiare la Return duration", "linearSweepReturnDurationLabel",
         "Return duration"},
        {24, "with Echo pi duration 25.75", "con Echo pi duration 25.75", "ramseyEchoDurationLabel",
         "Echo pi duration"},
        {24, "at Echo pi phase 90 deg", "e Echo pi phase 90 deg", "ramseyEchoPhaseLabel", "Echo pi phase"},
        {24, "Second pulse phase 796.7", "Second pulse phase 796.7", "ramseySecondPhaseLabel", "Second pulse phase"},
    };
    // One run for all rows; each row loads its preset.
    GuideRun run;
    for (const ControlWords& row : rows) {
        // Tags every failure below with the English phrase.
        SCOPED_TRACE(row.english);
        // std::string::find over the whole guide text of the preset.
        EXPECT_NE(std::string(presetGuideEnglish(std::uint32_t(row.preset))).find(row.english), std::string::npos)
            << "not in the English page";
        EXPECT_NE(std::string(presetGuideItalian(std::uint32_t(row.preset))).find(row.italian), std::string::npos)
            << "not in the Italian page";
        // Loaded for each row, so a choice made for one row does not carry to the next.
        MainWindow& w = run.loaded(row.preset);
        if (row.chooser) {
            auto* chooser = control<QComboBox>(w, row.chooser);
            // ASSERT ends the test when the combo box lacks the item, since the text read below
            // would then be wrong.
            ASSERT_GE(chooser->findText(QLatin1String(row.choice)), 0) << row.chooser << " offers no " << row.choice;
            // Choosing the item changes what a label beside it names, e.g. Fixed X once Vertical:
            // vary Y is chosen.
            chooser->setCurrentIndex(chooser->findText(QLatin1String(row.choice)));
        }
        // Compared as std::string; the control's name is printed on failure.
        EXPECT_EQ(shownText(w, row.control).toStdString(), row.shown) << row.control;
    }
}

} // namespace
} // namespace vxo::test
