#pragma once
// The pieces after a Calculate: when anything is asked for, the Result view shows the
// piece to cut instead of the whole pattern and the Sheet view nests pieces. Without a
// request nothing changes.

#include "ConeJob.h"
#include "ConePieces.h"

// Runs after CalculateClick succeeded (job.Cone is set). Shows a refusal as a message and
// leaves the views as Calculate left them. The counts and the sheet label follow the
// pieces when the piece differs from the whole pattern.
TPiecesOutcome pieces_stage(TConeJob& job, const TPiecesRequest& request);
