// Fails each write, sync and truncation of one recorded answer and the close of its
// run in turn, as a full disk or a failing device would, and checks after each that
// the failure reached the caller and left a sound bank that goes on working.
#include "AnswerCounters.h"
#include "BankFixture.h"
#include "FakeClock.h"
#include "FaultyVfs.h"

#include "store/AnswerRecorder.h"
#include "store/CodeSchemes.h"
#include "store/StoreError.h"
#include "store/TDM1.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString RunTime = u"0:05:00"_s;

struct Fault
{
    const char* name;
    int error;
};

void PrintTo(const Fault& fault, std::ostream* out)
{
    *out << fault.name;
}

// A filled bank with the data module opened on it through the faulty VFS.
struct FaultRig
{
    BankFixture bank;
    FakeClock clock;
    std::unique_ptr<TDM1> dm;

    FaultRig()
    {
        fillAnswerBank(bank);
        dm = std::make_unique<TDM1>(bank.programFolder(), bank.bankPath(), clock,
                                    QString::fromUtf8(FaultyVfs::Name));
    }
    QuestionRecord load(const QString& key)
    {
        return dm->readQuestions({u"SELECT * FROM tab_answ WHERE A1 = ?"_s, {key}}).value(0);
    }
    qint64 loggedSeconds()
    {
        return CodeSchemes::ParseDuration(bank.text(u"SELECT coalesce(max(D1), '') FROM tab_rz"_s));
    }
};

// What the practice window does with one question: record the answer, then close the run.
struct Outcome
{
    QString answerError;
    QString closeError;
    bool failed() const { return !answerError.isEmpty() || !closeError.isEmpty(); }
};

Outcome answerAndClose(FaultRig& rig, QuestionRecord& question)
{
    Outcome outcome;
    try {
        AnswerRecorder(*rig.dm).record(question, u"B"_s);
    } catch (const StoreError& e) {
        outcome.answerError = e.message();
    }
    try {
        rig.dm->CloseStudyRun(RunTime);
    } catch (const StoreError& e) {
        outcome.closeError = e.message();
    }
    return outcome;
}

class IoFault : public ::testing::TestWithParam<Fault>
{
protected:
    // How many calls one answer and one close make, on a bank of their own.
    int callsToFail()
    {
        FaultRig rig;
        QuestionRecord question = rig.load(u"Q000"_s);
        vfs.resetCount();
        const Outcome clean = answerAndClose(rig, question);
        EXPECT_FALSE(clean.failed()) << clean.answerError.toStdString() << clean.closeError.toStdString();
        return vfs.calls();
    }

    FaultyVfs vfs;
};

} // namespace

TEST_P(IoFault, EveryFailedWriteIsReportedAndLeavesASoundBankThatGoesOn)
{
    const int calls = callsToFail();
    ASSERT_GT(calls, 1) << "the answer and the close wrote nothing through the faulty VFS";
    RecordProperty("calls", calls);
    for (int n = 1; n <= calls; ++n) {
        SCOPED_TRACE(testing::Message() << "call " << n << " of " << calls << " fails");
        FaultRig rig;
        ASSERT_EQ(rig.dm->successFlag(), 1) << rig.dm->openError().toStdString();
        QuestionRecord question = rig.load(u"Q000"_s);
        vfs.failCall(n, GetParam().error);

        const Outcome outcome = answerAndClose(rig, question);

        ASSERT_TRUE(vfs.failed());
        EXPECT_TRUE(outcome.failed()) << "the failed call was reported as success";
        const bool answered = outcome.answerError.isEmpty();
        EXPECT_EQ(rig.bank.integer(u"SELECT E3 FROM tab_answ WHERE A1 = 'Q000'"_s), answered ? 1 : 0);
        EXPECT_EQ(question.E3, answered ? 1 : 0) << "the record in memory differs from the bank";
        EXPECT_EQ(rig.loggedSeconds(), answered && outcome.closeError.isEmpty() ? 300 : 0);
        expectCountersMatchRecount(rig.bank, n);

        vfs.disarm();
        QuestionRecord next = rig.load(u"Q001"_s);
        const Outcome after = answerAndClose(rig, next);
        EXPECT_FALSE(after.failed()) << after.answerError.toStdString() << after.closeError.toStdString();
        EXPECT_EQ(next.E3, 1);
        expectCountersMatchRecount(rig.bank, n);
        if (HasFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, IoFault, ::testing::Values(Fault{"IoError", SQLITE_IOERR_WRITE}, Fault{"DiskFull", SQLITE_FULL}),
    [](const ::testing::TestParamInfo<Fault>& test) { return std::string(test.param.name); });
