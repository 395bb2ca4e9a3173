// The barrier pages of one unshown window (legacy single barrier, double
// barrier of the Potential Scene, tunnelling rows), checked against
// plane-wave theory and region probabilities computed here from the live field.

#include "PanelTestSupport.h"
#include "common/MainWindowProbe.h"
#include "common/PageFigures.h"
#include "common/QtTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QSpinBox>
#include <QTimer>

#include "experiments/ScatteringStart.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vxo {
namespace {

using test::cellX;
using test::numberAfter;
using test::setQuietly;
using test::text;
using Complex = std::complex<double>;

constexpr int kRegimeRow = 33;
constexpr int kTheoryRow = 34;
constexpr int kStateRow = 35;
constexpr int kProbabilitiesRow = 36;
constexpr int kResonanceRow = 37;
constexpr int kReferenceRow = 38;
constexpr double kFourDecimals = 1.5e-4; // rounding plus single-precision sums
// Both presets send px = 2.5 with m = 1; the double barrier's edges.
constexpr double kEnergyX = 3.125;
const std::vector<double> kDoubleEdges{-1.52, -0.88, 0.88, 1.52};

// Plane-wave T (hbar = 1) across potential steps: values[r] between edges[r]
// and edges[r + 1], 0 outside. Each region carries A e^{ikx} + B e^{-ikx};
// psi and psi' are matched at every edge from the transmitted wave (1, 0)
// back to the incident amplitude A_0, and T = 1 / |A_0|^2.
double layeredTransmission(double energy, const std::vector<double>& edges, const std::vector<double>& values)
{
    const auto k = [&](std::size_t region) {
        const double v = region == 0 || region > values.size() ? 0.0 : values[region - 1];
        return std::sqrt(Complex(2.0 * (energy - v), 0.0));
    };
    const Complex i(0.0, 1.0);
    Complex a(1.0, 0.0), b(0.0, 0.0);
    for (std::size_t edge = edges.size(); edge-- > 0;) {
        const double x = edges[edge];
        const Complex right = k(edge + 1), left = k(edge);
        const Complex value = a * std::exp(i * right * x) + b * std::exp(-i * right * x);
        const Complex slope = i * right * (a * std::exp(i * right * x) - b * std::exp(-i * right * x));
        a = 0.5 * (value + slope / (i * left)) * std::exp(-i * left * x);
        b = 0.5 * (value - slope / (i * left)) * std::exp(i * left * x);
    }
    return 1.0 / std::norm(a);
}

double barrierT(double energy, double height, double width = 0.64)
{
    return layeredTransmission(energy, {-0.5 * width, 0.5 * width}, {height});
}

// What a Gaussian packet of momentum p0 and position width sigma (m = hbar =
// 1) measures of T(E): T(p^2 / 2) over its momentum distribution, of
// spread 1 / (2 sigma), by Simpson's rule over +-8 spreads; p <= 0 never
// crosses. The matching divides by the wave number of every region, so an
// energy that lands on a barrier top is read a hair above it.
double packetT(const std::function<double(double)>& t, double p0, double sigma)
{
    const double spread = 1.0 / (2.0 * sigma);
    const int intervals = 2000;
    const double h = 16.0 * spread / intervals;
    double sum = 0.0, weights = 0.0;
    for (int k = 0; k <= intervals; ++k) {
        const double p = p0 - 8.0 * spread + k * h;
        const double w = (k == 0 || k == intervals ? 1.0 : (k % 2 ? 4.0 : 2.0)) *
                         std::exp(-(p - p0) * (p - p0) / (2.0 * spread * spread));
        weights += w;
        const double e = 0.5 * p * p;
        const double te = std::isfinite(t(e)) ? t(e) : t(e * (1.0 + 1e-9));
        sum += w * (p > 0.0 ? te : 0.0);
    }
    return sum / weights;
}

// The faces and heights of the potential along the row through y = 0, as
// painted: a face wherever the value changes between two cells.
std::pair<std::vector<double>, std::vector<double>> paintedSteps(const PotentialField2D& v)
{
    std::vector<double> edges, values;
    const std::uint64_t row = v.ny() / 2;
    const float* line = v.data() + row * v.nx();
    for (std::uint64_t i = 1; i < v.nx(); ++i) {
        if (line[i] == line[i - 1])
            continue;
        edges.push_back((i - 0.5 - (v.nx() - 1) / 2.0) * v.dx());
        if (edges.size() > 1)
            values.push_back(line[i - 1]);
    }
    return {edges, values};
}

// Radix-2 FFT in place, forward with exponent sign -1; the inverse divides
// by n.
void transform(std::vector<Complex>& a, bool inverse)
{
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const Complex turn = std::polar(1.0, (inverse ? 2.0 : -2.0) * 3.141592653589793 / static_cast<double>(length));
        for (std::size_t start = 0; start < n; start += length) {
            Complex w(1.0, 0.0);
            for (std::size_t k = 0; k < length / 2; ++k, w *= turn) {
                const Complex u = a[start + k], v = a[start + k + length / 2] * w;
                a[start + k] = u + v;
                a[start + k + length / 2] = u - v;
            }
        }
    }
    if (inverse)
        for (Complex& value : a)
            value /= static_cast<double>(n);
}

// What a packet (m = hbar = 1) passes of the potential's middle row between
// `from` and `to` on these cells: the row's values there on a long line of
// the same cells, plain Strang split steps of 0.02 with the FFT above,
// absorbing ends, run until the span and everything left of it hold less
// than 1e-4; what passed is what went right, what the span still holds is
// booked half each way.
double drainedOnTheseCells(const PotentialField2D& v, double x0, double sigma, double p0, double from, double to)
{
    const double dx = v.dx(), dt = 0.02, band = 16.0;
    const std::size_t nx = v.nx();
    std::size_t n = 2;
    while (n * dx < 2.0 * (std::max(std::abs(x0) + 6.0 * sigma, std::abs(to)) + 2.0 * sigma + band))
        n *= 2;
    std::vector<double> x(n), potential(n, 0.0);
    const float* row = v.data() + (v.ny() / 2) * nx;
    for (std::size_t i = 0; i < n; ++i)
        x[i] = (static_cast<double>(i) - (n - 1) / 2.0) * dx;
    for (std::size_t i = 0; i < nx; ++i) {
        const double at = (static_cast<double>(i) - (nx - 1) / 2.0) * dx;
        if (at >= from && at <= to)
            potential[i + (n - nx) / 2] = row[i];
    }
    std::vector<Complex> psi(n), kinetic(n), half(n);
    std::vector<double> mask(n, 1.0);
    double norm = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        psi[i] = std::exp(-(x[i] - x0) * (x[i] - x0) / (4.0 * sigma * sigma)) * std::polar(1.0, p0 * x[i]);
        norm += std::norm(psi[i]) * dx;
        const double k = 2.0 * 3.141592653589793 * (i <= n / 2 ? double(i) : double(i) - double(n)) / (n * dx);
        kinetic[i] = std::polar(1.0, -0.5 * k * k * dt);
        half[i] = std::polar(1.0, -0.5 * potential[i] * dt);
        const double depth = (std::abs(x[i]) - (0.5 * n * dx - band)) / band;
        if (depth > 0.0)
            mask[i] = std::exp(-8.0 * dt * depth * depth);
    }
    for (Complex& value : psi)
        value /= std::sqrt(norm);
    double takenRight = 0.0, left = 1.0, inside = 0.0, right = 0.0;
    for (int step = 1; step <= 20000; ++step) {
        for (std::size_t i = 0; i < n; ++i)
            psi[i] *= half[i];
        transform(psi, false);
        for (std::size_t i = 0; i < n; ++i)
            psi[i] *= kinetic[i];
        transform(psi, true);
        for (std::size_t i = 0; i < n; ++i) {
            psi[i] *= half[i];
            const double before = std::norm(psi[i]);
            psi[i] *= mask[i];
            if (x[i] > 0.0)
                takenRight += (before - std::norm(psi[i])) * dx;
        }
        if (step % 50 != 0)
            continue;
        left = inside = right = 0.0;
        for (std::size_t i = 0; i < n; ++i)
            (x[i] < from ? left : x[i] > to ? right : inside) += std::norm(psi[i]) * dx;
        if (inside < 1e-4 && left < 1e-4)
            break;
    }
    return takenRight + right + 0.5 * inside;
}

// Share of the probability in each interval between the edges (no cell
// centre lies on an edge of these grids), the total sum |psi|^2 dx dy last.
std::vector<double> shares(const ComplexField2D& psi, const std::vector<double>& edges)
{
    std::vector<double> parts(edges.size() + 2, 0.0);
    for (std::uint64_t j = 0; j < psi.ny(); ++j) {
        for (std::uint64_t i = 0; i < psi.nx(); ++i) {
            const double p = std::norm(Complex(psi.at(i, j))) * psi.dx() * psi.dy();
            parts[std::upper_bound(edges.begin(), edges.end(), cellX(psi, i)) - edges.begin()] += p;
            parts.back() += p;
        }
    }
    for (std::size_t r = 0; r + 1 < parts.size(); ++r)
        parts[r] /= parts.back();
    return parts;
}

// A double-barrier run read against the drained pair: the packet's momentum,
// the right wall's height (the left one's is 4.5), whether the walls stand on
// cells of 0.08 instead of the guided 0.16, and whether the guided cells are
// too coarse for the exact walls at that momentum.
struct DrainedPairCase {
    double momentum;
    double rightHeight;
    bool fineCells;
    bool gridLimited = false;
};

class PanelsScatteringTest : public test::PanelTest {
protected:
    static void expectTheDoubleBarrierReadAsTheDrainedPair(const DrainedPairCase& c);
    static bool running() { return window().transportClock().isRunning(); }

    // Runs until the run has paused itself.
    static void runUntilPaused()
    {
        test::waitUntil([] { return !running(); });
    }

    // Plays at 16x until the run has paused itself at separation.
    static void playUntilSeparated()
    {
        MainWindow& w = window();
        test::setIndex(w, "speedComboBox", 6);
        test::click(w, "playButton");
        runUntilPaused();
        ASSERT_EQ(w.transportClock().state(), TransportState::Paused) << "row 35: " << text(row(kStateRow));
        ASSERT_TRUE(test::waitForCellsCheck(w)) << text(row(kStateRow));
    }

    // Runs until `ticks` more ticks of the run timer have passed or the run
    // has stopped.
    static void runTicks(int ticks)
    {
        auto* timer = window().findChild<QTimer*>(QStringLiteral("runTimer"));
        ASSERT_NE(timer, nullptr);
        int seen = 0;
        const QMetaObject::Connection counting = QObject::connect(timer, &QTimer::timeout, [&seen] { ++seen; });
        test::waitUntil([&seen, ticks] { return seen >= ticks || !running(); });
        QObject::disconnect(counting);
    }

    // Resonant Tunneling on the small grid, its left and right Barrier
    // objects given these strengths through a document; false when refused.
    static bool applyDoubleBarrier(float left, float right)
    {
        MainWindow& w = window();
        loadOnSmallGrid(7, 30.72);
        ExperimentDocument document = w.captureExperimentDocument();
        document.potentialScene = PotentialScene();
        for (PotentialObject object : w.scene().objects()) {
            object.value = object.centerX < 0.0f ? left : right;
            document.potentialScene.add(object);
        }
        QString error;
        const bool applied = w.applyExperimentDocument(document, error);
        EXPECT_TRUE(applied) << text(error);
        return applied;
    }
};

// Barrier Scattering (V0 = 2) and Resonant Tunneling (4.5 twice): played at
// 16x, each run pauses itself at the refresh that first sees the packet split.
// On these cells of 0.16 the single barrier is read as valid; the pair's
// cells of 0.32 carry its walls so coarsely that the packet passes a tenth
// less than the exact walls would let through: the page says the reading
// depends on the grid, with what these cells pass (a drained 1-D split step
// on the same cells, worked out here) and what the exact walls pass.
TEST_F(PanelsScatteringTest, BarrierRunsPauseThemselvesOnceThePacketHasSeparated)
{
    const struct {
        int preset;
        const char* before;
        const char* separated;
    } cases[] = {{1, "BEFORE COLLISION", "SEPARATED / MEASUREMENT VALID"},
                 {7, "DOUBLE BARRIER: BEFORE COLLISION", "DOUBLE BARRIER: SEPARATED / GRID-DEPENDENT"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("preset " + std::to_string(c.preset));
        MainWindow& w = window();
        loadOnSmallGrid(c.preset, 30.72);
        EXPECT_EQ(text(row(kStateRow)), c.before);
        ASSERT_NO_FATAL_FAILURE(playUntilSeparated());
        const double pausedAt = w.schroedingerSolver().time();
        EXPECT_GT(pausedAt, 2.0) << "separation is read only after t = 2";
        EXPECT_EQ(text(row(kStateRow)), c.separated);

        const QString values = row(kProbabilitiesRow);
        const bool legacy = c.preset == 1;
        // Legacy: left, interaction (+-0.68 about 0), right; double: left,
        // barrier, cavity, barrier, right.
        const std::vector<double> p = shares(w.waveField(), legacy ? std::vector<double>{-0.68, 0.68} : kDoubleEdges);
        const double inside = legacy ? p[1] : (p[1] + p[2] + p[3]) * p.back();
        // The references are what the prepared packet measures of the
        // barriers the grid holds: averaged over its momenta, and for the
        // pair, of the faces as painted.
        const auto [edges, heights] = paintedSteps(w.potentialField());
        const double sigma = test::control<QDoubleSpinBox>(w, "sigmaSpinBox")->value();
        const double theory =
            packetT([&, edges = edges, heights = heights](
                        double e) { return legacy ? barrierT(e, 2.0) : layeredTransmission(e, edges, heights); },
                    std::sqrt(2.0 * kEnergyX), sigma);
        const double transmitted = p[p.size() - 2];
        // The pair may pause with its cavity still leaking: once it has given
        // back half the most it held and holds more than its walls. What is
        // between the outer faces then leaves through each wall in proportion
        // to its transmission, and the reading counts it there.
        double leftBehind = 0.0, aheadToo = 0.0;
        if (legacy) {
            EXPECT_LT(inside, 0.01) << "paused with the packet still at the barrier";
        } else {
            const double cavity = p[2];
            const double maxCavity = numberAfter(row(kReferenceRow), QStringLiteral("max="));
            EXPECT_TRUE(inside < 0.02 || (cavity < 0.5 * maxCavity + kFourDecimals && cavity > p[1] + p[3]))
                << "paused while the cavity was loading: " << text(row(kReferenceRow));
            const double t1 = numberAfter(row(kTheoryRow), QStringLiteral("T1="));
            const double t2 = numberAfter(row(kTheoryRow), QStringLiteral("T2="));
            aheadToo = (p[1] + p[2] + p[3]) * t2 / (t1 + t2);
            leftBehind = (p[1] + p[2] + p[3]) * t1 / (t1 + t2);
        }
        if (legacy) {
            // What has passed, of what has left the barrier, is the packet's
            // T: to within the 0.16 cells and the share the edge has begun to
            // absorb (the plane wave at the mean energy reads 0.84).
            EXPECT_NEAR(transmitted / (transmitted + p[0]), theory, 0.008) << "t = " << pausedAt;
        }
        // The reading is the whole packet's: it differs from the shares of
        // what the box still holds by no more than the layer has taken.
        const double taken = 1.0 - w.waveField().norm();
        const double readT = numberAfter(values, QStringLiteral("P_T="));
        EXPECT_NEAR(numberAfter(values, QStringLiteral("P_R=")), p[0] + leftBehind, taken + 2 * kFourDecimals)
            << text(values);
        EXPECT_NEAR(readT, transmitted + aheadToo, taken + 2 * kFourDecimals);
        EXPECT_NEAR(numberAfter(values, QStringLiteral("packet T=")), theory, 1e-4);
        EXPECT_NEAR(numberAfter(values, QStringLiteral("deltaT=")), readT - theory, kFourDecimals);
        // Beside it the plane-wave row keeps the plane wave at the mean
        // energy, which the packet's average differs from.
        const double planeWave = legacy ? barrierT(kEnergyX, 2.0) : layeredTransmission(kEnergyX, edges, heights);
        EXPECT_NEAR(numberAfter(row(kTheoryRow), legacy ? QStringLiteral("T=") : QStringLiteral("double T=")),
                    planeWave, 1e-4)
            << text(row(kTheoryRow));
        EXPECT_GT(std::abs(planeWave - theory), 0.01) << "the average and the plane wave are told apart";
        if (legacy) {
            // One tick (16 steps) earlier the packet was still at the barrier.
            const std::vector<ObservableSample>& samples = w.observableHistory().samples();
            const ObservableSample& previous = samples.at(samples.size() - 2);
            if (previous.time > 2.0) {
                EXPECT_GE(1.0 - previous.reflectedProbability - previous.transmittedProbability, 0.01 - 1e-9)
                    << "the pause came after the first separated refresh";
            }
        } else {
            const QString cells = QStringLiteral("| SEPARATED   | on cells of %1 x %2 this packet passes ")
                                      .arg(w.waveField().dx(), 0, 'f', 3)
                                      .arg(w.waveField().dy(), 0, 'f', 3);
            EXPECT_TRUE(label("resonanceSummaryLabel").contains(cells)) << text(label("resonanceSummaryLabel"));
            const double onTheseCells =
                drainedOnTheseCells(w.potentialField(), -12.0, sigma, std::sqrt(2.0 * kEnergyX), -2.16, 2.16);
            EXPECT_LT(onTheseCells, 0.95 * theory) << "these cells pass less than the exact walls";
            EXPECT_NEAR(numberAfter(values, QStringLiteral("this packet passes ")), onTheseCells, 2e-3) << text(values);
            EXPECT_NEAR(numberAfter(values, QStringLiteral("on finer cells ")), theory, 1e-4) << text(values);
            EXPECT_NEAR(readT, onTheseCells, 0.01) << "the run reads what its cells pass";
        }

        // Play again: the one pause of the run is spent, and the double
        // barrier keeps the transmission taken at separation.
        test::click(w, "playButton");
        runTicks(12);
        EXPECT_TRUE(w.transportClock().isRunning()) << "a resumed run paused a second time";
        test::click(w, "pauseButton");
        EXPECT_GT(w.schroedingerSolver().time(), pausedAt);
        EXPECT_EQ(text(row(kStateRow)), c.separated);
        if (!legacy) {
            EXPECT_EQ(numberAfter(row(kProbabilitiesRow), QStringLiteral("P_T=")),
                      numberAfter(values, QStringLiteral("P_T=")));
        }
    }
}

// Barrier Scattering on a universe narrowed to 20.48: its packet, x0 = -8
// and sigma 1, starts in the left band (inner rim near -7.2). The page says
// so from the start and, once the packet has split, shows the shares but
// certifies nothing and checks no cells. Two packet widths inside the rim
// the start is clear and the reading is the packet's own again; a hair less
// and it is not.
TEST_F(PanelsScatteringTest, AStartInTheAbsorbingBandCertifiesNothing)
{
    MainWindow& w = window();
    const auto narrowed = [](double x0) {
        return [x0](MainWindow& window) {
            setQuietly<QDoubleSpinBox>(window, "universeWidthSpinBox", 20.48);
            setQuietly<QDoubleSpinBox>(window, "momentumSpinBox", 1.5);
            if (!std::isnan(x0))
                setQuietly<QDoubleSpinBox>(window, "centerXSpinBox", x0);
        };
    };
    loadOnSmallGrid(1, 30.72, narrowed(std::nan("")));
    EXPECT_EQ(text(row(kStateRow)), "BEFORE COLLISION / START NOT CLEAR");
    EXPECT_TRUE(row(kProbabilitiesRow).contains(QStringLiteral("not certified: the packet starts at x0=-8.00")))
        << text(row(kProbabilitiesRow));
    ASSERT_NO_FATAL_FAILURE(playUntilSeparated());
    EXPECT_EQ(text(row(kStateRow)), "SEPARATED / NOT CERTIFIED");
    EXPECT_EQ(MainWindowProbe::legacySeparation(w).cellsCheck, nullptr) << "an uncertified reading was checked";
    EXPECT_TRUE(row(kProbabilitiesRow).contains(QStringLiteral("P_T="))) << "the shares are still shown";

    // The double barrier's start, x0 = -12, lies outside a universe 20.48 wide.
    loadOnSmallGrid(7, 30.72, [](MainWindow& window) {
        setQuietly<QDoubleSpinBox>(window, "universeWidthSpinBox", 20.48);
    });
    EXPECT_EQ(text(row(kStateRow)), "DOUBLE BARRIER: BEFORE COLLISION / START NOT CLEAR");
    EXPECT_TRUE(row(kProbabilitiesRow)
                    .contains(QStringLiteral("not certified: the packet's centre x0=-12.00 lies outside the universe "
                                             "(-10.24 to 10.24)")))
        << text(row(kProbabilitiesRow));
    loadOnSmallGrid(1, 30.72, narrowed(std::nan("")));

    // The rim lies on a cell face: find it from the layer as the run has it.
    const double dx = w.waveField().dx();
    const ScatteringBox box = ScatteringBox::ofLayer(MainWindowProbe::absorbingLayer(w).mask(), w.waveField().nx(),
                                                     w.waveField().ny(), w.waveField().ny() / 2, dx, 0.02);
    for (const double beyond : {-0.02, 0.02}) {
        SCOPED_TRACE("start " + std::to_string(beyond) + " from two widths inside the rim");
        // The box's cells hold the start to two decimals.
        const double x0 = std::round((box.leftRim + 2.0 + beyond) * 100.0) / 100.0;
        loadOnSmallGrid(1, 30.72, narrowed(x0));
        const bool clear = x0 >= box.leftRim + 2.0;
        EXPECT_EQ(text(row(kStateRow)), clear ? "BEFORE COLLISION" : "BEFORE COLLISION / START NOT CLEAR");
        if (clear) {
            ASSERT_NO_FATAL_FAILURE(playUntilSeparated());
            EXPECT_EQ(text(row(kStateRow)), "SEPARATED / MEASUREMENT VALID") << text(row(kProbabilitiesRow));
        }
    }
}

// The double barrier at momentum 0.5 passes two ten-thousandths: the packet
// is met when it turns back at the first wall, and the run pauses and reads
// its R and T once the cavity has given up what it held, with nothing of the
// slow components still on its way. Ticks are played one by one up to a
// bound of simulated time.
TEST_F(PanelsScatteringTest, ABarrierThatPassesAlmostNothingIsReadLikeAnyOther)
{
    MainWindow& w = window();
    loadOnSmallGrid(7, 30.72, [](MainWindow& window) { setQuietly<QDoubleSpinBox>(window, "momentumSpinBox", 0.5); });
    test::setIndex(w, "speedComboBox", 6);
    MainWindowProbe::setRunning(w, true);
    bool met = false;
    while (w.transportClock().isRunning() && w.schroedingerSolver().time() < 400.0) {
        MainWindowProbe::tick(w);
        met = met || !row(kStateRow).startsWith(QLatin1String("DOUBLE BARRIER: BEFORE COLLISION"));
        if (!met) {
            ASSERT_LT(w.schroedingerSolver().time(), 40.0) << "the packet's turn was not seen";
        }
    }
    MainWindowProbe::setRunning(w, false);
    ASSERT_TRUE(row(kStateRow).startsWith(QLatin1String("DOUBLE BARRIER: SEPARATED"))) << text(row(kStateRow));
    const QString values = row(kProbabilitiesRow);
    const double reflected = numberAfter(values, QStringLiteral("P_R="));
    const double through = numberAfter(values, QStringLiteral("P_T="));
    EXPECT_GT(reflected, 0.95) << text(values);
    EXPECT_NEAR(reflected + through + numberAfter(values, QStringLiteral("P_cav=")), 1.0, 2e-3) << text(values);
    EXPECT_LT(numberAfter(values, QStringLiteral("packet T=")), 1e-3);
    // The slow packet's line of cells is long: its check is spread over the
    // window's events, a slice at a time.
    int slices = 0;
    const QMetaObject::Connection counting = QObject::connect(
        w.findChild<QTimer*>(QStringLiteral("cellsCheckTimer")), &QTimer::timeout, [&slices] { ++slices; });
    ASSERT_TRUE(test::waitForCellsCheck(w)) << text(row(kStateRow));
    QObject::disconnect(counting);
    EXPECT_GE(slices, 2) << "the check ran in one slice";
}

// A slow packet (Barrier Scattering at momentum 0.3, its spread 0.5) spreads
// so much that its region at the barrier empties while its slowest
// components, which may still pass, are on their way: the run is read only
// once what they would pass (the packet's T(E) over the momenta that cannot
// yet have reached the near face, worked out here) is below a thousandth,
// and not a tick earlier.
TEST_F(PanelsScatteringTest, ASlowPacketIsReadOnceItsSlowestComponentsHaveArrived)
{
    loadOnSmallGrid(1, 30.72, [](MainWindow& window) { setQuietly<QDoubleSpinBox>(window, "momentumSpinBox", 0.3); });
    ASSERT_NO_FATAL_FAILURE(playUntilSeparated());
    const double readAt = numberAfter(row(kProbabilitiesRow), QStringLiteral("read at t="));
    const double face = -0.68, x0 = -8.0, p0 = 0.3, spread = 0.5;
    // T of the V0 = 2 barrier over the components slower than (face - x0) / t.
    const auto stillToCome = [&](double t) {
        const double arrived = (face - x0) / t;
        return packetT([&](double e) { return std::sqrt(2.0 * e) < arrived ? barrierT(e, 2.0) : 0.0; }, p0,
                       1.0 / (2.0 * spread));
    };
    // The page's T is that of the barrier as painted, this one's of the set
    // walls: a tenth of the threshold either way.
    const double tick = 16 * 0.02;
    EXPECT_LE(stillToCome(readAt), 1.1e-3) << "read at t=" << readAt;
    EXPECT_GT(stillToCome(readAt - tick), 0.9e-3) << "the tick before could have been read";
    EXPECT_NEAR(numberAfter(row(kProbabilitiesRow), QStringLiteral("P_T=")),
                numberAfter(row(kProbabilitiesRow), QStringLiteral("packet T=")), 0.005)
        << text(row(kProbabilitiesRow));
}

// The cells check's verdicts that are no pass: a line that ran out of work,
// a line that could not be run, each with its reason, and a reading that
// the cells do not explain.
TEST_F(PanelsScatteringTest, ACellsCheckThatDidNotRunIsNoPass)
{
    MainWindow& w = window();
    loadOnSmallGrid(1, 30.72);
    ASSERT_NO_FATAL_FAILURE(playUntilSeparated());
    ASSERT_EQ(text(row(kStateRow)), "SEPARATED / MEASUREMENT VALID");
    SeparationReading& reading = MainWindowProbe::legacySeparation(w);
    reading.onTheseCells = StepCheckedTransmission{{false, true, 0.0, 0.0}};
    MainWindowProbe::refreshTick(w);
    EXPECT_EQ(text(row(kStateRow)), "SEPARATED / CELLS NOT CHECKED");
    EXPECT_TRUE(row(kProbabilitiesRow).contains(QStringLiteral("drains too slowly"))) << text(row(kProbabilitiesRow));
    // Cells that pass 3% more than the exact walls explain a reading up to
    // twice that far from the exact walls' T, not one further.
    const double exact = numberAfter(row(kProbabilitiesRow), QStringLiteral("packet T="));
    const double cells = 1.03 * exact;
    for (const double times : {1.99, 2.01}) {
        reading.onTheseCells = StepCheckedTransmission{{true, false, cells, 10.0}};
        reading.transmitted = exact + times * (cells - exact);
        MainWindowProbe::refreshTick(w);
        const bool explained = times < 2.0;
        EXPECT_EQ(text(row(kStateRow)),
                  explained ? "SEPARATED / GRID-DEPENDENT" : "SEPARATED / NOT EXPLAINED BY THE CELLS");
        const QString cellsText = QStringLiteral("on cells of %1 x %2 this packet passes ")
                                      .arg(w.waveField().dx(), 0, 'f', 3)
                                      .arg(w.waveField().dy(), 0, 'f', 3);
        EXPECT_TRUE(row(kProbabilitiesRow).contains(cellsText)) << text(row(kProbabilitiesRow));
    }
    // Cells that carry the exact walls vouch only for a reading that
    // follows its line: to within what is still inside, what a band may
    // misbook and the cells' agreement share (a box that wraps the packet,
    // or a band that turns its slow part back, reads farther).
    reading.inside = 0.004;
    const double open = reading.inside + kMiscountTolerance + kCellsAgreement * exact;
    for (const double side : {-1.0, 1.0})
        for (const double times : {0.98, 1.02}) {
            reading.onTheseCells = StepCheckedTransmission{{true, false, exact, 10.0}};
            reading.transmitted = exact + side * times * open;
            MainWindowProbe::refreshTick(w);
            EXPECT_EQ(text(row(kStateRow)),
                      times < 1.0 ? "SEPARATED / MEASUREMENT VALID" : "SEPARATED / NOT EXPLAINED BY THE CELLS")
                << side * times;
        }
    // A line whose half step passes other than its own step blames neither
    // the cells nor the reading: the step decides it, and the note names both.
    reading.transmitted = exact;
    StepCheckedTransmission stepBound{{true, false, 1.5 * exact, 10.0}};
    stepBound.atHalfTheStep = exact;
    stepBound.stepDependent = true;
    reading.onTheseCells = stepBound;
    MainWindowProbe::refreshTick(w);
    EXPECT_EQ(text(row(kStateRow)), "SEPARATED / CELLS NOT CHECKED");
    EXPECT_TRUE(row(kProbabilitiesRow).contains(QStringLiteral("stepped twice as finely"))) << text(row(kProbabilitiesRow));
    EXPECT_NEAR(numberAfter(row(kProbabilitiesRow), QStringLiteral("as this run is stepped and ")), exact, 1e-4);
    // A line that could not be set up (no potential) ends at once, unchecked.
    reading.cellsCheck = std::make_shared<StepConvergedRowTransmission>(PotentialField2D(), 0, -1.0, 1.0,
                                                                        w.schroedingerSolver().parameters(),
                                                                        RowPacket{-8.0, 1.0, 2.5}, 0.5);
    reading.onTheseCells = reading.cellsCheck->result();
    MainWindowProbe::refreshTick(w);
    EXPECT_EQ(text(row(kStateRow)), "SEPARATED / CELLS NOT CHECKED");
    EXPECT_TRUE(row(kProbabilitiesRow).contains(QStringLiteral("no line of them can be run")))
        << text(row(kProbabilitiesRow));
}

// Quantum Tunneling with a barrier 1.0 thick on its own cells of 0.08: the
// grid paints whole cells, 0.96 of it, and the run is that barrier's. The
// rows name the painted thickness beside the set one, the plane-wave row
// gives both T and says which one runs, and the reading is compared with the
// packet's T through the painted barrier (a transfer matrix averaged over its
// momenta, worked out here), not the set one, which it misses by 0.011. A
// thickness the cells hold whole (0.96) is read without a word of painting.
TEST_F(PanelsScatteringTest, TheSingleBarrierIsComparedWithTheThicknessTheGridPaints)
{
    for (const double thickness : {1.0, 0.96}) {
        SCOPED_TRACE("thickness " + std::to_string(thickness));
        MainWindow& w = window();
        w.loadGuidedExperiment(2);
        setQuietly<QDoubleSpinBox>(w, "barrierThicknessSpinBox", thickness);
        w.rebuildSimulation();
        const auto [edges, heights] = paintedSteps(w.potentialField());
        ASSERT_EQ(heights.size(), 1u);
        const double painted = edges[1] - edges[0];
        const bool repainted = thickness != 0.96;
        EXPECT_NEAR(painted, 0.96, 1e-6) << "whole cells of 0.08";
        const QString regime = row(kRegimeRow), theory = row(kTheoryRow);
        EXPECT_EQ(regime.endsWith(QStringLiteral("a=1.000 (painted 0.960)")), repainted) << text(regime);
        EXPECT_NEAR(numberAfter(theory, QStringLiteral("T=")), layeredTransmission(kEnergyX, edges, heights), 1e-4)
            << text(theory);
        if (repainted) {
            EXPECT_TRUE(theory.contains(QStringLiteral("for the barrier as painted (a=0.960, the run's)")))
                << text(theory);
            EXPECT_NEAR(numberAfter(theory, QStringLiteral("the set a=1.000 would give T=")),
                        barrierT(kEnergyX, 4.5, 1.0), 1e-4);
        } else {
            EXPECT_FALSE(theory.contains(QStringLiteral("painted"))) << text(theory);
        }

        ASSERT_NO_FATAL_FAILURE(playUntilSeparated());
        EXPECT_EQ(text(row(kStateRow)), "SEPARATED / MEASUREMENT VALID");
        const QString values = row(kProbabilitiesRow);
        const double sigma = test::control<QDoubleSpinBox>(w, "sigmaSpinBox")->value();
        const double reference =
            packetT([&, edges = edges, heights = heights](double e) { return layeredTransmission(e, edges, heights); },
                    std::sqrt(2.0 * kEnergyX), sigma);
        const double readT = numberAfter(values, QStringLiteral("P_T="));
        EXPECT_NEAR(numberAfter(values, QStringLiteral("packet T=")), reference, 1e-4) << text(values);
        EXPECT_NEAR(numberAfter(values, QStringLiteral("deltaT=")), readT - reference, kFourDecimals);
        EXPECT_LT(std::abs(readT - reference), 0.005) << text(values);
        EXPECT_EQ(values.contains(QStringLiteral("packet T of the barrier as painted: a=0.960, not 1.000")), repainted)
            << text(values);
        if (repainted) {
            const double setReference =
                packetT([](double e) { return barrierT(e, 4.5, 1.0); }, std::sqrt(2.0 * kEnergyX), sigma);
            EXPECT_GT(std::abs(readT - setReference), 0.01) << "the set thickness is not the run's";
        }
    }
}

// Played on past the pause, the edge eats the two outgoing parts at
// different times and the shares of what is left drift away from R and T
// (the single barrier has lost 46 % of the norm at t = 10, the double
// barrier, which empties its cavity slowly, half at t = 20): the rows keep
// the reading taken at separation, and say when it was taken.
TEST_F(PanelsScatteringTest, ARunResumedAfterSeparationKeepsTheReadingTakenThen)
{
    const auto runUntil = [](const std::function<bool()>& done) {
        QElapsedTimer bound;
        bound.start();
        while (!done() && bound.elapsed() < 120000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
    };
    const struct {
        int preset;
        std::vector<double> edges;
        double later;
    } cases[] = {{1, {-0.68, 0.68}, 10.0}, {2, {-0.68, 0.68}, 10.0}, {7, kDoubleEdges, 20.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("preset " + std::to_string(c.preset));
        MainWindow& w = window();
        loadOnSmallGrid(c.preset, 30.72);
        test::setIndex(w, "speedComboBox", 6);
        test::click(w, "playButton");
        runUntil([&w] { return !w.transportClock().isRunning(); });
        ASSERT_EQ(w.transportClock().state(), TransportState::Paused) << "row 35: " << text(row(kStateRow));
        ASSERT_TRUE(test::waitForCellsCheck(w));
        const double separatedAt = w.schroedingerSolver().time();
        const QString state = row(kStateRow), reading = row(kProbabilitiesRow);
        EXPECT_TRUE(reading.contains(QStringLiteral("   read at t=%1").arg(separatedAt, 0, 'f', 3))) << text(reading);

        test::click(w, "playButton");
        runUntil([&] { return w.schroedingerSolver().time() >= c.later; });
        test::click(w, "pauseButton");
        ASSERT_GE(w.schroedingerSolver().time(), c.later);
        const std::vector<double> p = shares(w.waveField(), c.edges);
        ASSERT_LT(p.back(), 0.8) << "the edge has taken a good part of the packet";
        EXPECT_GT(std::abs(p[p.size() - 2] - numberAfter(reading, QStringLiteral("P_T="))), 0.02)
            << "the share on the right now is no longer the transmission";
        EXPECT_EQ(text(row(kStateRow)), text(state));
        EXPECT_EQ(text(row(kProbabilitiesRow)), text(reading));
    }
}

// The absorbing layer takes part of the packet before it has left the
// barrier: the double barrier's narrow first resonance (px 1.27) keeps the
// cavity loaded until the layer has taken two fifths of the packet;
// a box 10.24 high lets the top and bottom bands take a sixth of the single
// barrier's packet, incident part included. The reading is the whole
// packet's: its P_T lies between what has passed and that plus what is
// still inside, about T(E) averaged over the packet's momenta (here within
// 0.005, what these cells and steps miss of it), and the time series reads
// what has passed. Barriers 1 and 2 at their own momentum are read alike.
TEST_F(PanelsScatteringTest, ThePacketsTransmissionIsReadWhateverTheLayerTookBeforeSeparation)
{
    const struct {
        int preset;
        double height, momentum, taken;
        const char* inside;
    } cases[] = {{7, 30.72, 1.27, 0.35, "P_cav="},
                 {1, 10.24, 0.0, 0.1, "P_int="},
                 {1, 30.72, 0.0, 0.0, "P_int="},
                 {2, 30.72, 0.0, 0.0, "P_int="}};
    for (const auto& c : cases) {
        SCOPED_TRACE("preset " + std::to_string(c.preset) + " height " + std::to_string(c.height));
        MainWindow& w = window();
        loadOnSmallGrid(c.preset, c.height, [&c](MainWindow& form) {
            if (c.momentum > 0.0)
                setQuietly<QDoubleSpinBox>(form, "momentumSpinBox", c.momentum);
        });
        ASSERT_NO_FATAL_FAILURE(playUntilSeparated());
        ASSERT_GE(1.0 - w.waveField().norm(), c.taken) << "the layer took less before separation than meant";

        const auto [edges, heights] = paintedSteps(w.potentialField());
        const double sigma = test::control<QDoubleSpinBox>(w, "sigmaSpinBox")->value();
        const double momentum = test::control<QDoubleSpinBox>(w, "momentumSpinBox")->value();
        const double reference =
            packetT([&, edges = edges, heights = heights](double e) { return layeredTransmission(e, edges, heights); },
                    momentum, sigma);
        const QString values = row(kProbabilitiesRow);
        const double transmitted = numberAfter(values, QStringLiteral("P_T="));
        const double inside = numberAfter(values, QString::fromLatin1(c.inside));
        EXPECT_LT(transmitted, reference + 0.005) << text(values) << " against " << reference;
        EXPECT_GT(transmitted + inside, reference - 0.005) << text(values) << " against " << reference;
        // The time series reads what has passed; the pair's reading adds the
        // share of what is still between its outer faces that leaks ahead.
        const ObservableSample& last = w.observableHistory().samples().back();
        double aheadToo = 0.0;
        if (c.preset == 7) {
            const double t1 = numberAfter(row(kTheoryRow), QStringLiteral("T1="));
            const double t2 = numberAfter(row(kTheoryRow), QStringLiteral("T2="));
            aheadToo = (1.0 - last.reflectedProbability - last.transmittedProbability) * t2 / (t1 + t2);
        }
        EXPECT_NEAR(last.transmittedProbability + aheadToo, transmitted, kFourDecimals);
    }
}

// Once the packet has gone, what the pair still holds is either a
// quasi-bound level leaking through each wall in a fixed proportion, or, off
// resonance, the transient of the reflected packet, which goes back mostly
// the way it came. The page reads the packet's P_T only once the pair is
// drained or leaks as one level, and says until then that it is not yet
// valid. The reading is the exact transmission of the walls as painted,
// averaged over the packet's momenta, computed here, within 3 %: off
// resonance (px 1.8, 2.0, where the reading at the cavity's half-life booked
// half of the transient ahead, 0.0297 and 0.0648 for 0.0174 and 0.0452), on
// the levels (1.27, 2.5) and at the barrier top (3.0), and with a right wall
// of 6 that leaks less than the left. The guided cells of 0.16 carry the
// walls' faces coarsely enough to move T by 5 % at the barrier top; there
// the walls stand on cells of 0.08, in a box half as wide with a stronger
// layer, and on the guided cells the page says that the reading depends on
// the grid: what these cells pass, as a drained 1-D split step on them
// (worked out here) gives it, and what the exact walls pass.
void PanelsScatteringTest::expectTheDoubleBarrierReadAsTheDrainedPair(const DrainedPairCase& c)
{
    MainWindow& w = window();
    SCOPED_TRACE("px " + std::to_string(c.momentum) + ", right wall " + std::to_string(c.rightHeight));
    w.loadGuidedExperiment(7);
    setQuietly<QDoubleSpinBox>(w, "momentumSpinBox", c.momentum);
    if (c.fineCells) {
        const std::pair<const char*, double> settings[] = {{"universeWidthSpinBox", 40.96},
                                                           {"universeHeightSpinBox", 30.72},
                                                           {"absorbingWidthSpinBox", 0.1},
                                                           {"absorbingStrengthSpinBox", 20.0},
                                                           {"centerXSpinBox", -9.0}};
        for (const auto& [name, value] : settings)
            setQuietly<QDoubleSpinBox>(w, name, value);
    }
    w.rebuildSimulation();
    if (c.rightHeight != 4.5) {
        ExperimentDocument document = w.captureExperimentDocument();
        document.potentialScene = PotentialScene();
        for (PotentialObject object : w.scene().objects()) {
            if (object.centerX > 0.0f)
                object.value = static_cast<float>(c.rightHeight);
            document.potentialScene.add(object);
        }
        QString error;
        ASSERT_TRUE(w.applyExperimentDocument(document, error)) << text(error);
    }
    test::setIndex(w, "speedComboBox", 6);
    bool toldNotYetValid = false;
    while (text(row(kStateRow)).find("SEPARATED") == std::string::npos && w.schroedingerSolver().time() < 60.0) {
        MainWindowProbe::stepTick(w);
        MainWindowProbe::observeTick(w);
        MainWindowProbe::refreshTick(w);
        toldNotYetValid = toldNotYetValid || text(row(kStateRow)).find("NOT YET VALID") != std::string::npos;
    }
    // The refresh that reads the separation leaves the check of its cells to
    // the event loop, which these ticks have not run.
    EXPECT_EQ(text(row(kStateRow)), "DOUBLE BARRIER: SEPARATED / CHECKING THE CELLS");
    EXPECT_TRUE(row(kProbabilitiesRow).endsWith(QStringLiteral("| checking what a line of these cells passes")));
    ASSERT_TRUE(test::waitForCellsCheck(w));
    // Cells of 0.16 and 0.08 paint the set cavity: the summary names it alone.
    EXPECT_TRUE(label("resonanceSummaryLabel").contains(QStringLiteral("| L=1.760 |")))
        << text(label("resonanceSummaryLabel"));
    ASSERT_EQ(text(row(kStateRow)), c.gridLimited ? "DOUBLE BARRIER: SEPARATED / GRID-DEPENDENT"
                                                  : "DOUBLE BARRIER: SEPARATED / MEASUREMENT VALID");
    EXPECT_TRUE(toldNotYetValid) << "the emptying cavity was never said to be not yet read";
    const auto [edges, heights] = paintedSteps(w.potentialField());
    ASSERT_EQ(heights.size(), 3u);
    EXPECT_FLOAT_EQ(static_cast<float>(heights[2]), static_cast<float>(c.rightHeight));
    const double sigma = test::control<QDoubleSpinBox>(w, "sigmaSpinBox")->value();
    const double drained =
        packetT([&, edges = edges, heights = heights](double e) { return layeredTransmission(e, edges, heights); },
                c.momentum, sigma);
    const QString values = row(kProbabilitiesRow);
    const double readT = numberAfter(values, QStringLiteral("P_T="));
    if (!c.gridLimited) {
        EXPECT_NEAR(readT, drained, 0.03 * drained) << text(values) << " at t = " << w.schroedingerSolver().time();
        return;
    }
    const double onTheseCells =
        drainedOnTheseCells(w.potentialField(), test::control<QDoubleSpinBox>(w, "centerXSpinBox")->value(), sigma,
                            c.momentum, edges.front() - 0.64, edges.back() + 0.64);
    EXPECT_LT(onTheseCells, 0.97 * drained) << "these cells pass less than the exact walls";
    EXPECT_NEAR(numberAfter(values, QStringLiteral("this packet passes ")), onTheseCells, 2e-3) << text(values);
    EXPECT_NEAR(numberAfter(values, QStringLiteral("on finer cells ")), drained, 1e-4) << text(values);
    EXPECT_NEAR(readT, onTheseCells, 0.01 * onTheseCells + 1e-3) << "the run reads what its cells pass";
    EXPECT_TRUE(label("resonanceSummaryLabel").contains(QStringLiteral("| SEPARATED   | on cells of 0.160 x ")))
        << text(label("resonanceSummaryLabel"));
}

TEST_F(PanelsScatteringTest, TheDoubleBarrierIsReadAsTheDrainedPairOnAndOffItsLevels)
{
    for (const DrainedPairCase& c :
         {DrainedPairCase{1.8, 4.5, false}, DrainedPairCase{2.0, 4.5, false}, DrainedPairCase{2.5, 4.5, false},
          DrainedPairCase{3.0, 4.5, true}, DrainedPairCase{3.0, 4.5, false, true}})
        expectTheDoubleBarrierReadAsTheDrainedPair(c);
}

TEST_F(PanelsScatteringTest, TheDoubleBarrierIsReadAsTheDrainedPairAtItsNarrowLevelAndWithUnequalWalls)
{
    for (const DrainedPairCase& c :
         {DrainedPairCase{1.27, 4.5, false}, DrainedPairCase{1.8, 6.0, false}, DrainedPairCase{2.5, 6.0, false}})
        expectTheDoubleBarrierReadAsTheDrainedPair(c);
}

// The single geometry's split about the barrier centre c: its half width is
// half the barrier plus 0.36, but never below 0.6. A narrow packet sits on
// the cell centre nearest an edge, a few thousandths of a unit inside or
// outside it (cells at odd multiples of 0.078125 on 256 cells over 40): that
// cell alone moves between the regions when the edge moves by a hundredth.
TEST_F(PanelsScatteringTest, TheMonitorSplitsThePacketExactlyAtTheEdgesOfItsRegion)
{
    const struct {
        double thickness;
        double centre;
        double halfWidth;
        double edgeCell;
    } cases[] = {
        {0.79, 0.10, 0.755, 0.859375}, // the cell just outside c + h
        {0.81, 0.10, 0.765, 0.859375}, // just inside
        {0.40, 0.10, 0.6, 0.703125},   // the floor, with the cell just outside
        {0.40, 0.11, 0.6, 0.703125},   // just inside, where 0.56 would leave it out
    };
    MainWindow& w = window();
    for (const auto& c : cases) {
        SCOPED_TRACE("thickness " + std::to_string(c.thickness) + " about " + std::to_string(c.centre));
        loadOnSmallGrid(0, 30.72, [&c](MainWindow& form) {
            setQuietly<QDoubleSpinBox>(form, "universeWidthSpinBox", 40.0);
            setQuietly<QDoubleSpinBox>(form, "barrierThicknessSpinBox", c.thickness);
            setQuietly<QDoubleSpinBox>(form, "barrierCenterXSpinBox", c.centre);
            setQuietly<QDoubleSpinBox>(form, "centerXSpinBox", c.edgeCell);
            setQuietly<QDoubleSpinBox>(form, "sigmaSpinBox", 0.25);
            setQuietly<QDoubleSpinBox>(form, "momentumSpinBox", 0.0);
        });
        const ComplexField2D& psi = w.waveField();
        ASSERT_EQ(psi.dx(), 0.15625f);
        const double right = c.centre + c.halfWidth;
        ASSERT_LE(std::abs(c.edgeCell - right), 0.0101) << "the cell is not next to the edge";
        const std::vector<double> p = shares(psi, {c.centre - c.halfWidth, right});
        const std::vector<double> cell = shares(psi, {c.edgeCell - 0.078, c.edgeCell + 0.078});
        ASSERT_GT(cell[1], 0.1) << "too little in the edge cell to tell where it went";

        const QString values = row(kProbabilitiesRow);
        EXPECT_EQ(text(row(kStateRow)), "X-region monitor");
        EXPECT_NEAR(numberAfter(values, QStringLiteral("P_left=")), p[0], kFourDecimals) << text(values);
        EXPECT_NEAR(numberAfter(values, QStringLiteral("P_center=")), p[1], kFourDecimals) << text(values);
        EXPECT_NEAR(numberAfter(values, QStringLiteral("P_right=")), p[2], kFourDecimals) << text(values);
    }
}

// The wedge is painted cell by cell: its page names the cells and how coarse
// its staircase faces are against the packet's wavelength, a share that
// halves with cells half as wide (the Aharonov-Bohm page's way of saying it).
TEST_F(PanelsScatteringTest, WedgePageStatesHowItsPaintedFacesDependOnTheCells)
{
    MainWindow& w = window();
    w.loadGuidedExperiment(6);
    std::vector<double> steps;
    for (const int grid : {0, 1}) {
        test::setIndex(w, "gridResolutionComboBox", grid);
        const QString state = row(kStateRow);
        SCOPED_TRACE(text(state));
        const QString cells = QStringLiteral("on cells of %1 x %2 ")
                                  .arg(w.waveField().dx(), 0, 'f', 3)
                                  .arg(w.waveField().dy(), 0, 'f', 3);
        EXPECT_TRUE(state.startsWith(QStringLiteral("X-region monitor"))) << "the region split stays";
        EXPECT_TRUE(state.contains(cells));
        EXPECT_TRUE(state.contains(QStringLiteral(": on finer cells ")));
        steps.push_back(numberAfter(state, QStringLiteral("steps of ")));
    }
    EXPECT_NEAR(steps[0], 2.0 * steps[1], 0.1);
    // Other shapes are read as before.
    loadOnSmallGrid(5, 30.72);
    EXPECT_EQ(text(row(kStateRow)), "X-region monitor");
}

// Resonant Tunneling before the collision, in both scan modes: every T is
// that of the barriers as the grid holds them (on these 0.32 cells the
// cavity is painted 1.92 wide, not 1.76); the scans, the plane-wave row and
// the summary are plane waves (the summary at the mean energy), the marker
// read against the packet is averaged over its momenta.
TEST_F(PanelsScatteringTest, ResonancePageComparesThePacketWithTheDoubleBarrierTheory)
{
    MainWindow& w = window();
    loadOnSmallGrid(7, 30.72);
    w.stepOnce();
    const auto [edges, heights] = paintedSteps(w.potentialField());
    ASSERT_EQ(edges.size(), 4u);
    const double sigma = test::control<QDoubleSpinBox>(w, "sigmaSpinBox")->value();
    const auto measured = [&, sigma](double p0, const std::vector<double>& at, const std::vector<double>& v) {
        return packetT([&](double e) { return layeredTransmission(e, at, v); }, p0, sigma);
    };
    const double p0 = std::sqrt(2.0 * kEnergyX);
    const double averagedT = measured(p0, edges, heights);
    const double doubleT = layeredTransmission(kEnergyX, edges, heights);
    const double leftT = layeredTransmission(kEnergyX, {edges[0], edges[1]}, {heights[0]});
    const double rightT = layeredTransmission(kEnergyX, {edges[2], edges[3]}, {heights[2]});
    EXPECT_GT(std::abs(doubleT - layeredTransmission(kEnergyX, kDoubleEdges, {4.5, 0.0, 4.5})), 0.1)
        << "the painted pair is off its resonance at the packet's energy";
    EXPECT_GT(std::abs(doubleT - averagedT), 0.01) << "the average and the plane wave are told apart";
    const std::vector<double> p = shares(w.waveField(), kDoubleEdges);
    const struct {
        int mode;
        const char* peak;
        double low, high;
        int points;
    } modes[] = {{0, "sweep peak: E=", 0.2, 4.41, 601}, {1, "sweep peak: L=", 0.5, 3.0, 251}};
    for (const auto& m : modes) {
        SCOPED_TRACE("scan mode " + std::to_string(m.mode));
        setQuietly<QDoubleSpinBox>(w, "resonanceScanMinSpinBox", m.low);
        setQuietly<QDoubleSpinBox>(w, "resonanceScanMaxSpinBox", m.high);
        setQuietly<QSpinBox>(w, "resonanceScanPointsSpinBox", m.points);
        test::setIndex(w, "resonanceScanModeComboBox", m.mode);
        test::click(w, "resonanceRefreshButton");

        double peakX = 0.0, peakT = 0.0;
        for (int k = 0; k < m.points; ++k) {
            const double x = m.low + (m.high - m.low) * k / (m.points - 1);
            const double rightWidth = edges[3] - edges[2];
            const double t =
                m.mode == 0 ? layeredTransmission(x, edges, heights)
                            : layeredTransmission(
                                  kEnergyX, {edges[0], edges[1], edges[1] + x, edges[1] + x + rightWidth}, heights);
            if (t > peakT) {
                peakX = x;
                peakT = t;
            }
        }
        const QString summary = label("resonanceSummaryLabel");
        EXPECT_TRUE(summary.startsWith(QStringLiteral("Ex=3.1250 | single T1="))) << text(summary);
        EXPECT_NEAR(numberAfter(summary, QStringLiteral("single T1=")), leftT, 1e-4);
        EXPECT_NEAR(numberAfter(summary, QStringLiteral(" T2=")), rightT, 1e-4);
        EXPECT_NEAR(numberAfter(summary, QStringLiteral("double T=")), doubleT, 1e-4);
        EXPECT_NEAR(numberAfter(summary, QStringLiteral("P_cav=")), p[2], kFourDecimals);
        EXPECT_NEAR(numberAfter(summary, QString::fromLatin1(m.peak)), peakX, 1e-4);
        EXPECT_NEAR(numberAfter(summary, QStringLiteral(", T=")), peakT, 1e-4);
        // The set cavity, and beside it the one these cells paint, whose T all of the summary is.
        EXPECT_TRUE(summary.contains(QStringLiteral("| L=1.760 (painted %1) |").arg(edges[2] - edges[1], 0, 'f', 3)))
            << text(summary);
        EXPECT_TRUE(summary.endsWith(QStringLiteral("| before collision"))) << text(summary);
        EXPECT_GT(peakT, 0.99) << "a symmetric double barrier is transparent at its resonances";
    }
    EXPECT_EQ(text(row(kRegimeRow)), "DOUBLE-BARRIER TUNNELING  Ex < V1,V2   Ex=3.1250");
    EXPECT_NEAR(numberAfter(row(kTheoryRow), QStringLiteral("single T1=")), leftT, 1e-4);
    EXPECT_NEAR(numberAfter(row(kTheoryRow), QStringLiteral("T2=")), rightT, 1e-4);
    EXPECT_NEAR(numberAfter(row(kTheoryRow), QStringLiteral("double T=")), doubleT, 1e-4);
    EXPECT_NEAR(numberAfter(row(kReferenceRow), QStringLiteral("packet T=")), averagedT, 1e-4);
    // The set pair, and the pair as these cells paint it, whose T all of the
    // above are.
    EXPECT_EQ(text(row(kResonanceRow)),
              "V1=4.500 a1=0.640   L=1.760   V2=4.500 a2=0.640   | painted (runs): a1=0.640   L=1.920   a2=0.640");
    EXPECT_EQ(text(row(kStateRow)), "DOUBLE BARRIER: BEFORE COLLISION");
    EXPECT_NEAR(numberAfter(row(kProbabilitiesRow), QStringLiteral("P_left=")), p[0], kFourDecimals);
}

// The collision starts as soon as the packet holds probability anywhere
// between the outer edges of the barriers, in a barrier or in the cavity:
// a packet prepared at rest inside the cavity is already loading it, and so
// is one left of them whose Gaussian tail puts 3.5 % between the edges.
TEST_F(PanelsScatteringTest, ResonanceStageFollowsWhereThePacketIs)
{
    const struct {
        const char* where;
        double centerX; // NaN keeps the preset's start left of the barriers
        double sigma;
        const char* stage;
        const char* state;
    } cases[] = {
        {"left of the barriers", std::nan(""), 0.25, "| before collision", "DOUBLE BARRIER: BEFORE COLLISION"},
        {"in the cavity", 0.0, 0.25, "| cavity loading", "DOUBLE BARRIER: SCATTERING / CAVITY LOADING"},
        {"in the left barrier", -1.2, 0.25, "| cavity loading", "DOUBLE BARRIER: SCATTERING / CAVITY LOADING"},
        {"a tail at the barriers", -3.41, 1.0, "| cavity loading", "DOUBLE BARRIER: SCATTERING / CAVITY LOADING"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        MainWindow& w = window();
        loadOnSmallGrid(7, 30.72, [&](MainWindow& window) {
            if (std::isnan(c.centerX))
                return;
            setQuietly<QDoubleSpinBox>(window, "centerXSpinBox", c.centerX);
            setQuietly<QDoubleSpinBox>(window, "sigmaSpinBox", c.sigma);
            setQuietly<QDoubleSpinBox>(window, "momentumSpinBox", 0.0);
        });
        w.stepOnce();
        const std::vector<double> p = shares(w.waveField(), kDoubleEdges);
        const double inside = p[1] + p[2] + p[3];
        // |psi|^2 is a normal density of width sigma in x, summed over the
        // whole cells whose centres lie between the edges.
        const double dx = w.waveField().dx(), half = (w.waveField().nx() - 1) / 2.0;
        const auto below = [&](double edge) {
            const double x = (std::floor(edge / dx + half) + 0.5 - half) * dx;
            return 0.5 * std::erfc((c.centerX - x) / (c.sigma * std::sqrt(2.0)));
        };
        const double expected = below(kDoubleEdges.back()) - below(kDoubleEdges.front());
        if (c.sigma > 2.0 * dx) { // a packet this wide sums to its integral
            const QString values = row(kProbabilitiesRow);
            EXPECT_NEAR(expected, 0.035, 1e-3);
            EXPECT_NEAR(numberAfter(values, QStringLiteral("P_bar=")) + numberAfter(values, QStringLiteral("P_cav=")),
                        expected, 2e-3)
                << text(values);
        }
        EXPECT_TRUE(std::isnan(c.centerX) ? inside < 1e-3 : inside > 0.03) << "inside " << inside;
        const QString summary = label("resonanceSummaryLabel");
        EXPECT_TRUE(summary.endsWith(QString::fromLatin1(c.stage))) << text(summary);
        EXPECT_EQ(text(row(kStateRow)), c.state);
    }
}

// A packet at rest, 4 wide, left of a barrier whose region is 3.6..4.8, with
// about 1 % inside: over 1 % past the region has arrived, under 1 % has not.
TEST_F(PanelsScatteringTest, SingleBarrierCountsThePacketArrivedOnceOnePercentHasPassed)
{
    for (const auto& [centerX, state] :
         {std::pair{-4.50, "SCATTERING IN PROGRESS"}, std::pair{-4.52, "BEFORE COLLISION"}}) {
        MainWindow& w = window();
        loadOnSmallGrid(1, 30.72, [x = centerX](MainWindow& window) {
            const std::pair<const char*, double> settings[] = {{"centerXSpinBox", x},
                                                               {"sigmaSpinBox", 4.0},
                                                               {"momentumSpinBox", 0.0},
                                                               {"barrierCenterXSpinBox", 4.2},
                                                               {"barrierThicknessSpinBox", 0.4}};
            for (const auto& [name, value] : settings)
                setQuietly<QDoubleSpinBox>(window, name, value);
        });
        w.stepOnce();
        // Whole cells count by their centres; the grid holds the normal tail whole.
        const double dx = w.waveField().dx(), half = (w.waveField().nx() - 1) / 2.0;
        const double edge = (std::floor(4.8 / dx + half) + 0.5 - half) * dx;
        const double right = 0.5 * std::erfc((edge - centerX) / (4.0 * std::sqrt(2.0)));
        EXPECT_NEAR(numberAfter(row(kProbabilitiesRow), QStringLiteral("P_right=")), right, 1e-4);
        EXPECT_EQ(text(row(kStateRow)), state) << "P_right " << right;
    }
}

// The interaction thresholds at their edges, for the single barrier (region
// +-0.68) and the double barrier (its outer edges +-1.52). A packet at rest
// left of the region arrives once more than 2.5 % of it lies inside; at the
// single barrier one that has passed (more than 1 % on the right) is
// separated once t > 2 with less than 1 % left inside (when the pair may be
// read is CavityLeakTest's). The packets are placed a few ten-thousandths
// either side of each threshold; the field itself says which side.
TEST_F(PanelsScatteringTest, StagesChangeExactlyAtTheInteractionThresholds)
{
    const struct {
        int preset;
        std::vector<double> edges;
        double arriving[2]; // packet centres, width 0.5, inside just under and just over 2.5 %
        double leaving[2];  // width 4, inside just over and just under the separation share at t = 2.02
        double separation;  // 0: not tested here
        const char* before;
        const char* started;
        const char* separated;
    } cases[] = {
        {1,
         {-0.68, 0.68},
         {-1.62, -1.61},
         {6.15, 6.25},
         0.01,
         "BEFORE COLLISION",
         "SCATTERING IN PROGRESS",
         // A packet at rest has no line of cells to check: the page says so.
         "SEPARATED / CELLS NOT CHECKED"},
        {7,
         kDoubleEdges,
         {-2.57, -2.56},
         {0.0, 0.0},
         0.0,
         "DOUBLE BARRIER: BEFORE COLLISION",
         "DOUBLE BARRIER: SCATTERING / CAVITY LOADING",
         "DOUBLE BARRIER: SEPARATED / MEASUREMENT VALID"},
    };
    // The share of the probability between the outer edges, and right of them.
    struct Split {
        double inside = 0.0, right = 0.0;
    };
    const auto split = [](const ComplexField2D& psi, const std::vector<double>& edges) {
        const std::vector<double> p = shares(psi, edges);
        Split result;
        for (std::size_t r = 1; r + 2 < p.size(); ++r)
            result.inside += p[r];
        result.right = p[p.size() - 2];
        return result;
    };
    MainWindow& w = window();
    for (const auto& c : cases) {
        SCOPED_TRACE("preset " + std::to_string(c.preset));
        loadOnSmallGrid(c.preset, 30.72, [](MainWindow& window) {
            setQuietly<QDoubleSpinBox>(window, "sigmaSpinBox", 0.5);
            setQuietly<QDoubleSpinBox>(window, "momentumSpinBox", 0.0);
        });
        for (int side = 0; side < 2; ++side) {
            setQuietly<QDoubleSpinBox>(w, "centerXSpinBox", c.arriving[side]);
            w.rebuildSimulation();
            const Split s = split(w.waveField(), c.edges);
            ASSERT_LT(s.right, 1e-3);
            ASSERT_LT(std::abs(s.inside - 0.025), 1e-3) << "not at the threshold: " << s.inside;
            EXPECT_EQ(text(row(kStateRow)), s.inside > 0.025 ? c.started : c.before) << "inside " << s.inside;
        }
        setQuietly<QDoubleSpinBox>(w, "sigmaSpinBox", 4.0);
        for (int side = 0; side < 2 && c.separation > 0.0; ++side) {
            setQuietly<QDoubleSpinBox>(w, "centerXSpinBox", c.leaving[side]);
            w.rebuildSimulation();
            for (int step = 0; step < 100; ++step)
                w.stepOnce();
            ASSERT_LE(w.schroedingerSolver().time(), 2.0);
            EXPECT_EQ(text(row(kStateRow)), c.started) << "separated before t > 2";
            w.stepOnce();
            const Split s = split(w.waveField(), c.edges);
            const double measured = s.inside;
            ASSERT_GT(s.right, 0.5);
            ASSERT_LT(std::abs(measured - c.separation), 5e-4) << "not at the threshold: " << measured;
            EXPECT_EQ(text(row(kStateRow)), measured < c.separation ? c.separated : c.started) << "inside " << measured;
        }
    }
}

// Three barriers, then the scene off: the page says why it is idle.
TEST_F(PanelsScatteringTest, ResonancePageExplainsWhatItCannotAnalyse)
{
    MainWindow& w = window();
    loadOnSmallGrid(7, 30.72);
    setQuietly<QDoubleSpinBox>(w, "barrierCenterXSpinBox", 5.0); // the loader left the Barrier page on
    test::click(w, "addPotentialObjectButton");
    ASSERT_EQ(w.scene().size(), 3u);
    const QString hint = label("resonanceSummaryLabel");
    EXPECT_EQ(text(hint), "Enable exactly two Barrier objects in Potential Scene.");
    EXPECT_EQ(text(row(kResonanceRow)), "inactive");
    EXPECT_EQ(text(row(kStateRow)), "Potential Scene: no dedicated R/T partition");
    EXPECT_TRUE(row(kReferenceRow) == hint && row(kProbabilitiesRow) == hint);
    EXPECT_FALSE(test::control<QWidget>(w, "resonanceRefreshButton")->isEnabled());
    EXPECT_FALSE(test::control<QWidget>(w, "resonanceScanModeComboBox")->isEnabled());

    test::control<QCheckBox>(w, "potentialSceneActiveCheckBox")->setChecked(false);
    EXPECT_EQ(text(label("resonanceSummaryLabel")),
              "Potential Scene is OFF. Enable exactly two Barrier objects to analyse resonant tunneling.");
    EXPECT_EQ(row(kReferenceRow), label("resonanceSummaryLabel"));
}

// A document may carry a Barrier object of negative strength: the page shows
// the well's plane-wave transmission instead of failing at every refresh.
TEST_F(PanelsScatteringTest, ResonancePageTakesAWellAmongTheBarriers)
{
    MainWindow& w = window();
    ASSERT_TRUE(applyDoubleBarrier(-2.0f, 4.5f));
    w.stepOnce();
    const QString summary = label("resonanceSummaryLabel");
    const auto [edges, heights] = paintedSteps(w.potentialField());
    ASSERT_EQ(heights.size(), 3u);
    ASSERT_EQ(heights[0], -2.0);
    EXPECT_NEAR(numberAfter(summary, QStringLiteral("single T1=")),
                layeredTransmission(kEnergyX, {edges[0], edges[1]}, {heights[0]}), 1e-4)
        << text(summary);
    EXPECT_NEAR(numberAfter(summary, QStringLiteral("double T=")), layeredTransmission(kEnergyX, edges, heights), 1e-4);
    EXPECT_EQ(text(row(kRegimeRow)), "DOUBLE-BARRIER SCATTERING   Ex=3.1250");
}

// A well inspected on the scene's list lands on the Barrier page; with the
// scene off it is the legacy barrier. The plane-wave and the packet's
// references are those of the well as painted, which have no square-barrier
// formula but a transfer matrix like any other layers (worked out here),
// also once the packet has passed it and separated.
TEST_F(PanelsScatteringTest, AWellOnTheBarrierPageIsReadAgainstThePaintedWell)
{
    MainWindow& w = window();
    ASSERT_TRUE(applyDoubleBarrier(-2.0f, -2.0f));
    ASSERT_EQ(test::control<QComboBox>(w, "geometryComboBox")->currentIndex(), 3) << "the inspector shows a Barrier";
    ASSERT_EQ(test::control<QDoubleSpinBox>(w, "barrierV0SpinBox")->value(), -2.0);

    test::control<QCheckBox>(w, "potentialSceneActiveCheckBox")->setChecked(false);
    const double width = test::control<QDoubleSpinBox>(w, "barrierThicknessSpinBox")->value();
    EXPECT_EQ(text(row(kRegimeRow)),
              text(QStringLiteral("ABOVE BARRIER  Ex >= V0   Ex=3.1250   Ekin=3.1250   V0=-2.000   Ex/V0=0.000   a=%1")
                       .arg(width, 0, 'f', 3)));
    const auto [edges, heights] = paintedSteps(w.potentialField());
    ASSERT_EQ(heights.size(), 1u);
    ASSERT_EQ(heights[0], -2.0);
    const double planeWave = layeredTransmission(kEnergyX, edges, heights);
    EXPECT_NEAR(numberAfter(row(kTheoryRow), QStringLiteral("T=")), planeWave, 1e-4) << text(row(kTheoryRow));
    EXPECT_NEAR(numberAfter(row(kTheoryRow), QStringLiteral("R=")), 1.0 - planeWave, 1e-4);

    ASSERT_NO_FATAL_FAILURE(playUntilSeparated());
    EXPECT_EQ(text(row(kStateRow)), "SEPARATED / MEASUREMENT VALID");
    const QString values = row(kProbabilitiesRow);
    const double reference =
        packetT([&, edges = edges, heights = heights](double e) { return layeredTransmission(e, edges, heights); },
                std::sqrt(2.0 * kEnergyX), test::control<QDoubleSpinBox>(w, "sigmaSpinBox")->value());
    EXPECT_NEAR(numberAfter(values, QStringLiteral("packet T=")), reference, 1e-4) << text(values);
    // Read when the interaction region has emptied, the packet's slowest
    // momenta, which a well this shallow passes almost whole, are still on
    // their way in and count as reflected: the reading lies a little under.
    EXPECT_NEAR(numberAfter(values, QStringLiteral("P_T=")), reference, 0.03) << text(values);
}

// Ex = 2.5^2 / 2 is exact in binary: a barrier exactly as high as Ex is
// reached, not tunnelled through, whichever of the two it is.
TEST_F(PanelsScatteringTest, BarrierAsHighAsTheEnergyEndsTheTunnelingRegime)
{
    const float heights[][2] = {{3.125f, 4.5f}, {4.5f, 3.125f}};
    for (const auto& h : heights) {
        SCOPED_TRACE(std::to_string(h[0]) + " / " + std::to_string(h[1]));
        MainWindow& w = window();
        ASSERT_TRUE(applyDoubleBarrier(h[0], h[1]));
        w.stepOnce();
        EXPECT_EQ(text(row(kRegimeRow)), "DOUBLE-BARRIER SCATTERING   Ex=3.1250");
    }
}

// The legacy rows: the regime follows Ex = px^2 / 2m, not the whole kinetic
// energy; off the Barrier geometry three regions of half width
// max(a / 2 + 0.36, 0.6) round the barrier place are monitored.
TEST_F(PanelsScatteringTest, SingleGeometryRowsFollowTheLongitudinalEnergy)
{
    MainWindow& w = window();
    const struct {
        int preset;
        double height, momentumY;
        const char* regime;
    } cases[] = {{1, 2.0, 0.0, "ABOVE BARRIER  Ex >= V0"},
                 {2, 4.5, 0.0, "TUNNELING  Ex < V0"},
                 {1, 3.5, 1.0, "TUNNELING  Ex < V0"},
                 {1, 0.0, 0.0, "ABOVE BARRIER  Ex >= V0"}};
    for (const auto& c : cases) {
        loadOnSmallGrid(c.preset, 30.72, [&](MainWindow& window) {
            setQuietly<QDoubleSpinBox>(window, "barrierV0SpinBox", c.height);
            setQuietly<QDoubleSpinBox>(window, "momentumYSpinBox", c.momentumY);
        });
        const QString expected = QStringLiteral("%1   Ex=3.1250   Ekin=%2   V0=%3   Ex/V0=%4   a=0.640")
                                     .arg(QString::fromLatin1(c.regime))
                                     .arg(kEnergyX + 0.5 * c.momentumY * c.momentumY, 0, 'f', 4)
                                     .arg(c.height, 0, 'f', 3)
                                     // A flat barrier has no ratio to show: it reads 0.
                                     .arg(c.height == 0.0 ? 0.0 : kEnergyX / c.height, 0, 'f', 3);
        EXPECT_EQ(text(row(kRegimeRow)), text(expected));
        // The plane wave at the packet's mean energy along x.
        const double t = barrierT(kEnergyX, c.height);
        EXPECT_NEAR(numberAfter(row(kTheoryRow), QStringLiteral("T=")), t, 1e-4);
        EXPECT_NEAR(numberAfter(row(kTheoryRow), QStringLiteral("R=")), 1.0 - t, 1e-4);
    }

    test::setIndex(w, "geometryComboBox", 0);
    EXPECT_EQ(text(row(kRegimeRow)), "Select Barrier to enable tunneling analysis");
    EXPECT_EQ(text(row(kTheoryRow)), "n/a");
    setQuietly<QDoubleSpinBox>(w, "barrierCenterXSpinBox", -7.0); // the packet starts at -8
    for (double thickness : {0.4, 1.2}) {
        setQuietly<QDoubleSpinBox>(w, "barrierThicknessSpinBox", thickness);
        w.stepOnce();
        const double half = std::max(0.5 * thickness + 0.36, 0.6);
        const std::vector<double> p = shares(w.waveField(), {-7.0 - half, -7.0 + half});
        const QString values = row(kProbabilitiesRow);
        EXPECT_EQ(text(row(kStateRow)), "X-region monitor");
        EXPECT_NEAR(numberAfter(values, QStringLiteral("P_left=")), p[0], kFourDecimals) << text(values);
        EXPECT_NEAR(numberAfter(values, QStringLiteral("P_center=")), p[1], kFourDecimals) << text(values);
    }

    // Gaussian Well: a scene but no double barrier, so the rows stay the rebuild's.
    w.loadGuidedExperiment(9);
    EXPECT_EQ(text(row(kRegimeRow)), "Potential Scene: single-barrier analytic reference disabled");
    EXPECT_EQ(text(row(kTheoryRow)), "n/a");
}

// The single barrier on cells twice as coarse along x as those of the run
// above that reads valid: what these cells pass (a drained line of them)
// misses the exact barrier by more than the agreement allows, and the page
// names both sides of the cells, unequal here.
TEST_F(PanelsScatteringTest, TheSingleBarrierOnCoarseCellsIsReadAsGridDependentNamingTheCells)
{
    MainWindow& w = window();
    loadOnSmallGrid(1, 30.72, [](MainWindow& m) { setQuietly<QDoubleSpinBox>(m, "universeWidthSpinBox", 81.92); });
    ASSERT_NO_FATAL_FAILURE(playUntilSeparated());
    EXPECT_EQ(text(row(kStateRow)), "SEPARATED / GRID-DEPENDENT");
    const QString values = row(kProbabilitiesRow);
    SCOPED_TRACE(text(values));
    const QString cells = QStringLiteral("| on cells of %1 x %2 this packet passes ")
                              .arg(w.waveField().dx(), 0, 'f', 3)
                              .arg(w.waveField().dy(), 0, 'f', 3);
    ASSERT_NE(w.waveField().dx(), w.waveField().dy());
    EXPECT_TRUE(values.contains(cells));
    const double sigma = test::control<QDoubleSpinBox>(w, "sigmaSpinBox")->value();
    const double x0 = test::control<QDoubleSpinBox>(w, "centerXSpinBox")->value();
    const double onTheseCells = drainedOnTheseCells(w.potentialField(), x0, sigma, std::sqrt(2.0 * kEnergyX), -2.0, 2.0);
    const double exact = packetT([](double e) { return barrierT(e, 2.0); }, std::sqrt(2.0 * kEnergyX), sigma);
    EXPECT_NEAR(numberAfter(values, QStringLiteral("this packet passes ")), onTheseCells, 2e-3);
    EXPECT_NEAR(numberAfter(values, QStringLiteral("on finer cells ")), exact, 1e-4);
    EXPECT_GT(std::abs(onTheseCells - exact), 0.02 * exact) << "the case is void";
}
} // namespace
} // namespace vxo
