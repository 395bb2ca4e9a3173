/*
 * Records a Klein-tunnelling run of a Dirac spinor. configure validates the spinor and
 * configuration and derives the time at which the packet should reach the barrier's near face.
 * Each record call turns the spinor into a sample, integrates the detector flux by the trapezoid
 * rule, and tracks the lowest norm and the highest probability beyond the barrier. It also feeds
 * the arrival detector until it reports a meeting or the meeting time passes. record does nothing
 * until configure has succeeded.
 */
#include "experiments/DiracKleinRecorder.h"

#include "experiments/DiracWavePacket.h"
#include "experiments/RecorderSupport.h"

#include <algorithm>

namespace vxo {

// The capacity bounds the stored sample list in record.
DiracKleinRecorder::DiracKleinRecorder(std::uint64_t capacity) : capacity_(capacity) {}

void DiracKleinRecorder::reset()
{
    configured_ = false;
    config_ = KleinTunnelingConfig{};
    maxRightProbability_ = 0.0;
    minimumNorm_ = 0.0;
    integratedDetectorFlux_ = 0.0;
    initialNorm_ = 0.0;
    beyondAtStart_ = 0.0;
    meetingTime_ = 0.0;
    meetingPassed_ = false;
    // Without the x-marginal a turn is not looked for, so no width is kept.
    arrival_.start(0.0);
    hasPrevious_ = false;
    previous_ = KleinSample{};
    samples_.clear();
}

bool DiracKleinRecorder::configure(const DiracSpinor2D& spinor, const KleinTunnelingConfig& config)
{
    // Resetting first means a failed configure leaves the recorder unconfigured, so record ignores
    // every sample.
    reset();
    if (!diracSpinorUsable(spinor) || !QuantumKleinTunneling2D::validateConfiguration(config, nullptr))
        return false;
    config_ = config;
    minimumNorm_ = spinor.norm();
    initialNorm_ = minimumNorm_;
    const double nearFace = config.barrierCenterX - 0.5 * config.barrierWidth;
    const double c = config.lightSpeed;
    const double groupVelocity = c * c * config.momentumX / QuantumKleinTunneling2D::energy(config);
    // Distance to the near face over the group velocity c^2 p_x / E, zero when the packet starts
    // at or past the face.
    meetingTime_ = std::max(nearFace - config.centerX, 0.0) / groupVelocity;
    configured_ = true;
    return true;
}

void DiracKleinRecorder::record(double t, const DiracSpinor2D& spinor)
{
    if (!configured_ || !diracSpinorUsable(spinor))
        return;
    const KleinSample sample = QuantumKleinTunneling2D::makeSample(spinor, config_, t);
    if (hasPrevious_) {
        const double dt = t - previous_.time;
        // Samples with a non-increasing time add no flux.
        if (dt > 0.0)
            integratedDetectorFlux_ += (sample.detectorFlux + previous_.detectorFlux) * dt / 2.0;
        minimumNorm_ = std::min(minimumNorm_, sample.norm);
    } else {
        minimumNorm_ = sample.norm;
        // The first sample sets the norm and right-probability baselines.
        beyondAtStart_ = sample.rightProbability;
    }
    maxRightProbability_ = std::max(maxRightProbability_, sample.rightProbability);
    if (!meetingPassed_) {
        arrival_.observe(sample.barrierProbability, sample.rightProbability, {}, 0.0, 0.0,
                         std::max(initialNorm_ - sample.norm, 0.0));
        // Once met or past the meeting time the detector is no longer fed.
        meetingPassed_ = arrival_.met() || t >= meetingTime_;
    }
    previous_ = sample;
    hasPrevious_ = true;
    // The stored list is kept within capacity by appendBounded.
    appendBounded(samples_, sample, static_cast<std::size_t>(capacity_));
}

} // namespace vxo
