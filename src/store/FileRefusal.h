#pragma once

#include <QString>

// A row or question of a file that cannot be imported, and why (Chinese).
struct FileRefusal
{
    int line = 0;
    QString reason; // e.g. 答案“E”不在选项A～D之中

    // "第12行：" + reason
    QString text() const;
};
