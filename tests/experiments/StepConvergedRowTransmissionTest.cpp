// The cells check run again at half the time step: a line whose step
// decides what it passes is told from one whose cells do.

#include "experiments/StepConvergedRowTransmission.h"

#include "core/PotentialField2D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vxo {
namespace {

// Two walls 0.64 wide and 4.5 high about a cavity of 1.76 on a row of
// `cells` across a universe 40.96 wide, rows 2.5 times as high as wide.
PotentialField2D wallPair(std::uint64_t cells)
{
    const double dx = 40.96 / double(cells);
    PotentialField2D v(cells, 4, float(dx), float(2.5 * dx));
    for (const float centre : {-1.2f, 1.2f})
        v.addRectangle(centre, 0.0f, 0.64f, 1.0f, 4.5f);
    return v;
}

StepCheckedTransmission runToTheEnd(StepConvergedRowTransmission& check)
{
    while (!check.advance(std::uint64_t(1) << 24)) {
    }
    return check.result();
}

} // namespace

// A fast packet is carried the same at half the sub-step: the check keeps
// the line at the run's own step bit for bit.
TEST(StepConvergedRowTransmission, KeepsTheLineOfAStepThatPassesTheSameAtHalfIt)
{
    const SplitStepParameters parameters; // m = hbar = 1, dt 0.02
    const PotentialField2D coarse = wallPair(256);
    const RowPacket fast{-9.0, 2.4, 2.5};
    StepConvergedRowTransmission converged(coarse, 2, -1.7, 1.7, parameters, fast, 0.5);
    const StepCheckedTransmission same = runToTheEnd(converged);
    ASSERT_TRUE(same.valid);
    EXPECT_FALSE(same.stepDependent);
    EXPECT_EQ(same.transmission, DrainedRowTransmission::run(coarse, 2, -1.7, 1.7, parameters, fast, 0.5).transmission);
    EXPECT_NEAR(same.atHalfTheStep, same.transmission, 0.01 * same.transmission);
}

// A slow packet on fine cells never drains within the longest run, and what
// the line books then moves with its step by more than the check resolves
// (by a tenth here).
TEST(StepConvergedRowTransmission, FlagsASlowPacketWhoseLineMovesWithItsStep)
{
    StepConvergedRowTransmission slow(wallPair(1024), 2, -1.7, 1.7, SplitStepParameters{}, RowPacket{-4.8, 0.6, 0.5},
                                      0.5);
    const StepCheckedTransmission moved = runToTheEnd(slow);
    ASSERT_TRUE(moved.valid);
    EXPECT_TRUE(moved.stepDependent);
    EXPECT_GT(std::abs(moved.atHalfTheStep - moved.transmission), 0.05 * moved.transmission);
}

// A line that cannot be set up ends at once with no reading; one that runs
// out of work says so, and its finer line is never started.
TEST(StepConvergedRowTransmission, ALineThatCannotRunOrFinishGivesNoReading)
{
    StepConvergedRowTransmission none(PotentialField2D(), 0, -1.7, 1.7, SplitStepParameters{}, RowPacket{-9.0, 2.4, 2.5},
                                      0.5);
    EXPECT_TRUE(none.finished());
    EXPECT_FALSE(none.result().valid);
    EXPECT_FALSE(none.result().overBudget);

    const std::uint64_t tooLittle = 1u << 16;
    StepConvergedRowTransmission starved(wallPair(256), 2, -1.7, 1.7, SplitStepParameters{},
                                         RowPacket{-9.0, 2.4, 2.5}, 0.5, tooLittle);
    const StepCheckedTransmission cut = runToTheEnd(starved);
    EXPECT_FALSE(cut.valid);
    EXPECT_TRUE(cut.overBudget);
    EXPECT_LT(starved.workDone(), 2 * tooLittle) << "the finer line did not run";
}

// Two steps pass the same up to the cells' agreement share of the finer
// line's T on top of what a drained line leaves open, not past it.
TEST(StepConvergedRowTransmission, TwoStepsPassTheSameUpToWhatTheCheckResolves)
{
    for (const double finer : {0.0, 0.003, 0.4})
        for (const double side : {-1.0, 1.0}) {
            const double open = kCellsAgreement * finer + DrainedRowTransmission::kDrainedShare;
            EXPECT_TRUE(passTheSame(finer + side * 0.99 * open, finer)) << finer << " " << side;
            EXPECT_FALSE(passTheSame(finer + side * 1.01 * open, finer)) << finer << " " << side;
        }
}

} // namespace vxo
