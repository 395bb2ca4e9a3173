/*
 * Paints the double-well panel: a population grid over the valid samples' times, the ideal
 * two-level exchange when a tunnelling period is set, the recorded left and right well
 * probabilities, a title and a legend. The two setters only store the period and exchange;
 * paintEvent reads them together with samples_, so the prediction is drawn only while the stored
 * period is positive. The grid's time map is reused by the prediction and the history curves,
 * which keeps both on the same horizontal scale.
 */
#include "plots/QuantumDoubleWellPlotWidget.h"

#include "core/Numeric.h"
#include "plots/AxisNumbers.h"
#include "plots/PlotPainting.h"

#include <QPainter>

#include <cmath>

namespace vxo {

using namespace plot;

void QuantumDoubleWellPlotWidget::setTunnellingPeriod(double period) { keep(tunnellingPeriod_, period); }
void QuantumDoubleWellPlotWidget::setExchange(const WellExchange& exchange) { keep(exchange_, exchange); }

// The bottom margin holds the times over the legend.
plot::PanelLayout QuantumDoubleWellPlotWidget::layout() { return {QMarginsF(58.0, 26.0, 20.0, 46.0)}; }

void QuantumDoubleWellPlotWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF p = beginPanelPage(painter, rect(), layout());

    const double period = tunnellingPeriod_;
    const bool predicted = period > 0.0;
    // A period of zero or less is replaced by 1.0 here, so the grid never receives a non-positive
    // period.
    const PopulationAxes axes = drawPopulationGrid(painter, p, font(), samples_, &ObservableSample::doubleWellValid,
                                                   &ObservableSample::time, predicted ? period : 1.0);
    const AxisMap& x = axes.time.map;

    if (predicted) {
        // The start's left share as the pair beats, the right the rest,
        // marked at T / 2.
        const auto exchange = [&](double t) {
            const double left = exchange_.leftAt(t, period);
            // The right share is the complement of the left, so the pair always sums to 1: a left
            // share of 0.8 gives 0.2 on the right.
            return std::pair{left, 1.0 - left};
        };
        // The half-period mark, for example at 5 when the period is 10, is where the packet has
        // fully crossed.
        drawTwoLevelPrediction(painter, p, x, axes.start, axes.end, 240, exchange, period / 2.0,
                               {kPredictions.wellLeft, kPredictions.wellRight, kPredictions.wellHalf});
    }

    drawHistoryCurves(painter, samples_, &ObservableSample::doubleWellValid, &ObservableSample::time, x, p,
                      {{&ObservableSample::leftWellProbability, plotPen(QColor(kCurves.leading), 2.2)},
                       {&ObservableSample::rightWellProbability, plotPen(QColor(kTwoLevel.secondPopulation), 2.2)}},
                      QStringLiteral("Load the coherent double-well experiment and press Play"));

    drawPanelTitle(painter, p, QStringLiteral("Coherent tunnelling: left/right well population"));
    drawHistoryLegend(
        painter, p,
        {{QStringLiteral("P_left"), kCurves.leading}, {QStringLiteral("P_right"), kTwoLevel.secondPopulation}},
        axes.time, axes.populations);
}

} // namespace vxo
