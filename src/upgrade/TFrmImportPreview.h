#pragma once

#include "store/QuestionFile.h"
#include "store/QuestionImport.h"
#include "ui/FramelessDialog.h"

class AppContext;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTextEdit;

// What a question file would bring, before anything is written: the count of each
// type, the chapters the questions go into, the first questions as practice shows
// them and every row that cannot come in, with its line and why. The user picks where
// the questions go; "导入" writes them (accepted, the result kept for the caller to
// tell), "取消" leaves the bank as it is.
class TFrmImportPreview : public FramelessDialog
{
    Q_OBJECT

public:
    TFrmImportPreview(AppContext& ctx, QuestionFile file, const QString& fileName, QWidget* parent = nullptr);

    const QuestionImport::Preview& preview() const { return m_preview; }
    // The write's outcome once "导入" has been pressed.
    const QuestionImport::Result& result() const { return m_result; }

    // The status text of the progress window while the questions are written.
    static QString importStatus();

public Q_SLOTS:
    // Shows the preview again for the destination now chosen.
    void refresh();
    void showSample(int index);
    // "导入".
    void importClick();

private:
    void buildControls(const QString& fileName);
    void fillChapterBoxes();
    QuestionImport::Destination destination() const;

    AppContext& m_ctx;
    QuestionFile m_file;
    QuestionImport m_import;
    QuestionImport::Preview m_preview;
    QuestionImport::Result m_result;

    QRadioButton* m_newChaptersChoice = nullptr;
    QComboBox* m_parentBox = nullptr;
    QRadioButton* m_chapterChoice = nullptr;
    QComboBox* m_chapterBox = nullptr;
    QLabel* m_summary = nullptr;
    QComboBox* m_sampleBox = nullptr;
    QTextEdit* m_samplePane = nullptr;
    QLabel* m_sampleAnswer = nullptr;
    QListWidget* m_chapters = nullptr;
    QLabel* m_refusalHeading = nullptr;
    QListWidget* m_refusals = nullptr;
    QPushButton* m_importButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};
