// What every step of the launcher's start returns: go on, or stop because the step has shown its message
// and the launcher must end.
#pragma once

enum class StepOutcome { kContinue, kStop };
