/*
 * Builds and runs an edit dialog for one question record. It has rich-text editors for the stem,
 * an optional shared stem and the explanation, plus an option count, an answer, a question type
 * and a list of attached points. The constructor builds the widgets, fills them from the record
 * and the data module, then loads the types. That order matters because applyTypeRule may
 * overwrite the option count and answer that loadQuestion set. save gathers every field into
 * QuestionEditor::Changes and passes them with the record to QuestionEditor. The dialog is
 * accepted only if that call does not throw.
 */
#include "TfrmTedit.h"

#include "AuthoringParts.h"
#include "PointListWidget.h"
#include "RichTextEditor.h"
#include "SubjectiveTypes.h"

#include "platform/Prompts.h"
#include "store/CodeSchemes.h"
#include "store/PointPicker.h"
#include "store/QuestionContent.h"
#include "store/QuestionEditor.h"
#include "store/QuestionEntry.h"
#include "store/QuestionRecord.h"
#include "store/TDM1.h"
#include "ui/AppContext.h"
#include "ui/BusyCursor.h"
#include "ui/CommandButton.h"
#include "ui/ErrorPrompt.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TfrmTedit::TfrmTedit(AppContext& ctx, QuestionRecord& question, QWidget* parent)
    : FramelessDialog(ctx.services.screen, parent), m_ctx(ctx), m_question(question)
{
    // The busy cursor lasts for the whole construction, including the database reads in
    // loadQuestion and loadTypes.
    BusyCursor busy;
    setObjectName(u"TfrmTedit"_s);
    setWindowTitle(u"试题修改"_s);
    buildWindow();
    loadQuestion();
    loadTypes();
}

void TfrmTedit::buildWindow()
{
    const bool compact = m_ctx.isCompactLayout();
    const QString folder = m_ctx.dm.ProgramFolder();
    m_sharedStem = new RichTextEditor(folder, u"sharedStemEditor"_s, u"共用题干"_s, this);
    m_stem = new RichTextEditor(folder, u"stemEditor"_s, u"试题内容"_s, this);
    m_explanation = new RichTextEditor(folder, u"explanationEditor"_s, u"试题解析"_s, this);
    m_optionCount = new QSpinBox(this);
    m_optionCount->setObjectName(u"optionCount"_s);
    m_optionCount->setAccessibleName(u"备选个数"_s);
    // A stored option count outside 1 to 7 is clamped by the spin box when loaded; for example, 0
    // shows as 1.
    m_optionCount->setRange(1, 7);
    m_optionCount->setMaximumWidth(90);
    m_answer = AuthoringParts::answerBox(this);
    m_answer->setAccessibleName(u"答案"_s);
    m_typeList = new QComboBox(this);
    m_typeList->setObjectName(u"typeList"_s);
    m_typeList->setAccessibleName(u"题型"_s);
    m_points = new PointListWidget(this);

    auto* addPoint = CommandButton::make(this, u"添加考点"_s, u"btnAddPoint"_s, AuthoringParts::ButtonSize);
    auto* saveButton = CommandButton::make(this, u"保存"_s, u"btnSave"_s, AuthoringParts::ButtonSize);
    auto* cancel = CommandButton::make(this, u"取消"_s, u"btnCancel"_s, AuthoringParts::ButtonSize);
    auto* instructions =
        CommandButton::make(this, u"使用说明"_s, u"btnInstructions"_s, AuthoringParts::ButtonSize);
    connect(addPoint, &QPushButton::clicked, this, &TfrmTedit::addPoints);
    connect(saveButton, &QPushButton::clicked, this, &TfrmTedit::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setCloseButton(*cancel);
    // "添加考点" sits above the point list: Tab meets it first.
    setTabOrder(m_typeList, addPoint);
    connect(instructions, &QPushButton::clicked, this,
            [this] { AuthoringParts::showInstructions(m_ctx, this); });

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    // The caption is kept in a member so loadQuestion can hide it together with the shared stem
    // editor.
    m_sharedStemCaption = AuthoringParts::label(u"共用题干："_s, m_sharedStem, this);
    texts->addWidget(m_sharedStemCaption);
    texts->addWidget(m_sharedStem, 2);
    texts->addWidget(AuthoringParts::label(u"试题内容："_s, m_stem, this));
    texts->addWidget(m_stem, 3);
    texts->addSpacing(4);
    texts->addWidget(AuthoringParts::label(u"试题解析："_s, m_explanation, this));
    texts->addWidget(m_explanation, 2);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(6);
    fields->setVerticalSpacing(8);
    fields->addWidget(AuthoringParts::label(u"备选个数："_s, m_optionCount, this), 0, 0);
    fields->addWidget(m_optionCount, 0, 1);
    fields->addWidget(AuthoringParts::label(u"答\u3000\u3000案："_s, m_answer, this), 1, 0);
    fields->addWidget(m_answer, 1, 1);
    fields->addWidget(AuthoringParts::label(u"题\u3000\u3000型："_s, m_typeList, this), 2, 0);
    fields->addWidget(m_typeList, 2, 1);
    fields->setColumnStretch(1, 1);

    auto* side = new QVBoxLayout;
    side->setSpacing(6);
    side->addLayout(fields);
    side->addSpacing(4);
    auto* pointsHeader = new QHBoxLayout;
    pointsHeader->addWidget(AuthoringParts::label(u"对应考点："_s, m_points, this));
    pointsHeader->addStretch(1);
    pointsHeader->addWidget(addPoint);
    side->addLayout(pointsHeader);
    side->addWidget(m_points, 1);
    side->addWidget(AuthoringParts::hint(this));

    auto* body = new QHBoxLayout;
    body->setSpacing(14);
    body->addLayout(texts, 3);
    body->addLayout(side, 2);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    for (QPushButton* b : {saveButton, cancel, instructions})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(8);
    layout->addWidget(AuthoringParts::title(u"试 题 修 改"_s, this));
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    // Fixed size, smaller in the compact layout.
    setFixedSize(compact ? QSize(780, 490) : QSize(944, 623));
}

void TfrmTedit::loadQuestion()
{
    QuestionContent content(m_ctx.dm);
    // A missing stem shows as empty text.
    m_stem->setStoredText(content.stem(m_question.A1).value_or(QString()));
    m_explanation->setStoredText(content.explanation(m_question.A1));
    // An empty stem key means the question has no shared stem.
    const QString stemKey = CodeSchemes::stemKeyOf(m_question.A1);
    // Without a shared stem the question's own stem takes that space as well.
    m_sharedStem->setVisible(!stemKey.isEmpty());
    m_sharedStemCaption->setVisible(!stemKey.isEmpty());
    if (!stemKey.isEmpty())
        m_sharedStem->setStoredText(content.sharedStem(stemKey).value_or(QString()));
    m_optionCount->setValue(m_question.A2_1);
    m_answer->setText(m_question.A2);
    PointPicker picker(m_ctx.dm);
    // Empty codes in K are skipped, so blank slots in the record never appear in the list.
    for (const QString& code : m_question.K) {
        if (!code.isEmpty())
            m_points->append(code, picker.attachedLabel(code));
    }
}

void TfrmTedit::loadTypes()
{
    // The current subject's type table is bound before QuestionEntry reads the types.
    m_ctx.dm.bindTypeTable(m_ctx.currentSubjectInUse());
    m_types.clear();
    m_typeList->clear();
    int shown = -1;
    for (const QuestionEntry::Type& type : QuestionEntry(m_ctx.dm).types()) {
        m_types.append({type.A1, type.B1});
        m_typeList->addItem(type.B1);
        // shown keeps the first type whose code matches the record's A13, so a repeated code later
        // in the table is not picked.
        if (type.A1 == m_question.A13 && shown < 0)
            shown = int(m_types.size()) - 1;
    }
    // A type the table does not list shows nothing, and saving keeps it.
    m_typeList->setCurrentIndex(shown);
    // The rule is applied once by hand for the loaded type and only then connected. Setting the
    // index above therefore raises no signal, and later user changes re-apply the rule.
    applyTypeRule();
    connect(m_typeList, &QComboBox::currentIndexChanged, this, &TfrmTedit::applyTypeRule);
}

// Subjective: one option and the answer "1", both locked. Otherwise both open, the answer as it is.
void TfrmTedit::applyTypeRule()
{
    // Leaving a subjective type re-enables both fields but keeps the 1 and "1" written here until
    // the user changes them.
    const bool subjective = SubjectiveTypes::contains(m_typeList->currentText());
    if (subjective) {
        m_optionCount->setValue(1);
        m_answer->setText(u"1"_s);
    }
    m_optionCount->setEnabled(!subjective);
    m_answer->setEnabled(!subjective);
}

void TfrmTedit::addPoints()
{
    // At ten points the picker is not opened; the message explains that points are removed by
    // selecting one and pressing Delete.
    if (m_points->count() >= 10) {
        m_ctx.services.prompts.systemMessage(
            Prompts::Icon::Information, u"提示"_s,
            u"试题对应知识点最多为10条！\n如果要去掉知识点，请选中要\n去掉的知识"
            u"点，再按键盘上的\n[Delete]键！"_s,
            Prompts::Buttons::Ok);
        return;
    }
    try {
        // Mode 2 is passed to the picker along with the point list. Exceptions are shown as an
        // error prompt.
        AuthoringParts::pickPoints(m_ctx, this, 2, *m_points);
    } catch (const std::exception& e) {
        ErrorPrompt::show(m_ctx.services.prompts, e);
    }
}

void TfrmTedit::save()
{
    QuestionEditor::Changes changes;
    changes.stem = m_stem->storedText();
    // An explanation the user edited down to blank is saved as an empty string rather than
    // storedText(). An untouched explanation is saved in its stored form.
    const bool explanationCleared = m_explanation->document()->isModified() && m_explanation->isBlank();
    changes.explanation = explanationCleared ? QString() : m_explanation->storedText();
    // The shared stem is sent only while it is shown, which is when the question has a stem key.
    // Otherwise that field keeps its default.
    if (!m_sharedStem->isHidden())
        changes.sharedStem = m_sharedStem->storedText();
    changes.options = m_optionCount->value();
    changes.answer = m_answer->text();
    const int index = m_typeList->currentIndex();
    // Index -1, meaning a type the table does not list, keeps the record's own type code A13.
    changes.type = index >= 0 && index < m_types.size() ? m_types[index].A1 : m_question.A13;
    changes.points = m_points->codes();
    try {
        // On failure the warning shows the saveFailure text and the dialog stays open with the
        // user's edits.
        QuestionEditor(m_ctx.dm).save(m_question, changes);
    } catch (const std::exception& e) {
        m_ctx.services.prompts.systemMessage(Prompts::Icon::Warning, u"提示"_s,
                                             AuthoringParts::saveFailure(e), Prompts::Buttons::Ok);
        return;
    }
    accept();
}
