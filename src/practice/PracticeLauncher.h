#pragma once

#include "store/PracticeStatement.h"

#include <QString>

#include <functional>
#include <memory>

class AppContext;
class QDialog;
class QWidget;
class TFrmLxxt;

// Runs one practice set on behalf of the window that chose it (chapter browser, knowledge
// catalogue, search, a daily review): the set is read under the busy cursor, an empty set
// is told, a missing picture ends the program, and the owner is hidden while the set runs.
namespace PracticeLauncher {

struct Launch
{
    PracticeStatement statement;
    // The hint board's text; empty keeps what the practice window shows by itself.
    QString hint;
    // The practice window, parented to the owner; null makes the plain practice window, showing
    // hint when there is one and the chosen chapter's caption otherwise.
    std::function<std::unique_ptr<TFrmLxxt>(QWidget* parent)> window;
    // Told when the set is empty; null says "恭喜你，习题已做完！".
    std::function<void()> emptySet;
};

enum class Outcome
{
    Practised, // the set ran; the owner is shown again
    EmptySet,  // nothing to practise; the owner stayed shown
    Failed,    // an error was shown; the owner is shown
    Quitting,  // a picture is missing: the program is ending and the owner was rejected
};

Outcome run(AppContext& ctx, QDialog& owner, const Launch& launch);

} // namespace PracticeLauncher
