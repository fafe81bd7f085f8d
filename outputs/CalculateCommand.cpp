#include "CalculateCommand.h"

#include "Calculate.h"
#include "ResultDrawing.h"

bool screen2(TConeJob& job) {
    TCalcResult r = job_result(job);
    const std::size_t shown = r.messages.size();
    const bool drawn = screen2(r);
    take_result(job, std::move(r), shown);
    draw_result(job.Result, job.ResultView, job.SheetView);
    return drawn;
}

bool CalculateClick(TConeJob& job) {
    TCalcResult r = calculate_over(job_entries(job), job.State);
    // Drawn first, so that a message shows over the drawing it is about.
    draw_result(r, job.ResultView, job.SheetView);
    take_result(job, std::move(r));
    return job.Result.calculated;
}
