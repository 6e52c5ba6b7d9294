// Each program defines its main routine here; the common entry runs it and exits with code 0.
#pragma once

void ProgramMain();
