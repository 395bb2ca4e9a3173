#pragma once

// What a packet passes of a barrier on a line of the grid's cells, checked
// against its own time step.
//
// A line of the cells (DrainedRowTransmission.h) is stepped with the run's
// dt, as the run is, so that what it passes stands beside the run's reading.
// What it passes is the cells' only where the step has no say in it: a slow
// packet on fine cells, whose slowest parts never leave the line within its
// longest run, books what it holds then, and that moves with the step. The
// same line is therefore run again at half its sub-step; where the two
// differ by more than the cells check resolves (the agreement it asks of the
// walls, on top of what a drained line leaves open), what the cells pass is
// not known and the check says so (`stepDependent`) instead of blaming the
// cells.
//
// The line at the run's step goes first; the line at half its sub-step, with
// the same reach in time and so twice its work, only after a first that
// ended with a reading.

#include "experiments/DrainedRowTransmission.h"

#include <cstdint>
#include <memory>

namespace vxo {

// What the check found: the line at the run's step, and where it drained,
// what the line at half its sub-step passed and whether the two differ.
struct StepCheckedTransmission : RowTransmission {
    double atHalfTheStep = 0.0;
    bool stepDependent = false;
};

// Whether two lines of the same cells that differ only in their time step
// pass the same, to within what the cells check resolves.
bool passTheSame(double atTheStep, double atHalfTheStep);

class StepConvergedRowTransmission {
public:
    // As DrainedRowTransmission's; `mostWork` bounds the line at the run's
    // step, and twice it the line at half its sub-step.
    StepConvergedRowTransmission(const PotentialField2D& potential, std::uint64_t row, double from, double to,
                                 const SplitStepParameters& parameters, const RowPacket& packet, double aheadShare,
                                 std::uint64_t mostWork = DrainedRowTransmission::kMostWork);

    // Runs whole steps of the line under way until the check ends or `work`
    // more cell sub-steps have been spent; true once the check has ended.
    bool advance(std::uint64_t work);
    bool finished() const { return finished_; }
    const StepCheckedTransmission& result() const { return result_; }
    std::uint64_t workDone() const;

private:
    void conclude();

    DrainedRowTransmission atTheStep_;
    std::unique_ptr<DrainedRowTransmission> atHalfTheStep_;
    StepCheckedTransmission result_;
    bool finished_ = false;
};

} // namespace vxo
