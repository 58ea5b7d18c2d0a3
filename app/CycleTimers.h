// The main dialog's window timers, by id, with their intervals.
#pragma once

#include <cstdint>

#include "platform/Timers.h"

namespace zandrel {

using platform::TimerId;

// The timers by id: the main dialog's own (TrayHide) and the play cycle's.
namespace timer {
constexpr TimerId TrayHide = 103;       // one-shot: hide to the notification area
constexpr TimerId Monitor = 104;        // one-shot, always set again: one monitoring pass
constexpr TimerId AutoStep = 105;       // one-shot, set again while automatic play is on
constexpr TimerId PlayLimit = 106;      // one-shot: the play time is up
constexpr TimerId Elapsed = 107;        // periodic while automatic play is on
constexpr TimerId ElapsedEnable = 108;  // one-shot: the elapsed-time text may show
constexpr TimerId KeepFront = 109;      // one-shot, always set again: the game stays in front
constexpr TimerId HintWait = 110;       // periodic until the planner is idle ("Show Hint")
constexpr TimerId StepWait = 112;       // periodic until the planner is idle (automatic step)
}  // namespace timer

constexpr uint32_t TrayHideMs = 100;
constexpr uint32_t MonitorMs = 500;
constexpr uint32_t FirstStepMs = 500;
constexpr uint32_t ElapsedMs = 1000;
constexpr uint32_t ElapsedEnableMs = 60000;
constexpr uint32_t KeepFrontMs = 500;
constexpr uint32_t KeepFrontGraceMs = 3000;
constexpr uint32_t PlannerPollMs = 20;

// The play-time limit by PlayTime 0 to 5: 1, 2, 4, 8, 16 and 24 hours.
constexpr uint32_t PlayTimeLimitMs[6] = {3600000, 7200000, 14400000, 28800000, 57600000, 86400000};

}  // namespace zandrel
