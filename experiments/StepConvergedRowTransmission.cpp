#include "experiments/StepConvergedRowTransmission.h"

#include <cmath>

namespace vxo {

bool passTheSame(double atTheStep, double atHalfTheStep)
{
    return std::abs(atTheStep - atHalfTheStep) <=
           kCellsAgreement * atHalfTheStep + DrainedRowTransmission::kDrainedShare;
}

StepConvergedRowTransmission::StepConvergedRowTransmission(const PotentialField2D& potential, std::uint64_t row,
                                                           double from, double to,
                                                           const SplitStepParameters& parameters,
                                                           const RowPacket& packet, double aheadShare,
                                                           std::uint64_t mostWork)
    : atTheStep_(potential, row, from, to, parameters, packet, aheadShare, mostWork)
{
    if (atTheStep_.finished()) {
        conclude();
        return;
    }
    // The solver splits a step into the sub-steps its potential needs, and
    // would split half the step into half as many: the finer line takes
    // steps of half a sub-step, which it takes whole.
    SplitStepParameters half = parameters;
    half.dt = parameters.dt / float(2 * atTheStep_.subStepsPerStep());
    atHalfTheStep_ =
        std::make_unique<DrainedRowTransmission>(potential, row, from, to, half, packet, aheadShare, 2 * mostWork);
}

bool StepConvergedRowTransmission::advance(std::uint64_t work)
{
    if (finished_)
        return true;
    if (!atTheStep_.finished()) {
        // A slice ends with the first line's end: the second starts on the
        // next, so that no slice does much more than its work.
        if (atTheStep_.advance(work) && !atTheStep_.result().valid)
            conclude();
        return finished_;
    }
    if (atHalfTheStep_->advance(work))
        conclude();
    return finished_;
}

std::uint64_t StepConvergedRowTransmission::workDone() const
{
    return atTheStep_.workDone() + (atHalfTheStep_ ? atHalfTheStep_->workDone() : 0);
}

void StepConvergedRowTransmission::conclude()
{
    finished_ = true;
    static_cast<RowTransmission&>(result_) = atTheStep_.result();
    if (!result_.valid || !atHalfTheStep_)
        return;
    const RowTransmission& finer = atHalfTheStep_->result();
    // A second line that ran out of work leaves the first unconfirmed.
    if (!finer.valid) {
        result_.valid = false;
        result_.overBudget = finer.overBudget;
        return;
    }
    result_.atHalfTheStep = finer.transmission;
    result_.stepDependent = !passTheSame(result_.transmission, finer.transmission);
}

} // namespace vxo
