#pragma once

// The two ways the exam window shows a paper: answered against the clock, or
// marked and inspected read-only. A paper goes from the first to the second
// when it is marked.
enum class ExamMode
{
    Answering,
    Inspecting,
};
