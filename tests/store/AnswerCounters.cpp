/*
 * Builds a practice bank for answer-recording tests and checks that its stored counters agree with
 * a recount from the question records and the log. fillAnswerBank makes the chapters, points and
 * 30 questions; expectCountersMatchRecount is called after each recorded step, with step naming
 * the moment in the messages. Each check compares a sum or count of one table with a recount from
 * another, so a counter that drifts from the answers it should reflect fails here.
 */
#include "AnswerCounters.h"

#include "BankFixture.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

void fillAnswerBank(BankFixture& bank)
{
    bank.chapter(u"1"_s).chapter(u"10"_s).chapter(u"1001"_s).chapter(u"100101"_s).chapter(u"100102"_s);
    bank.point(u"010101000001"_s).point(u"010101000002"_s).point(u"020101000001"_s);
    const QStringList points[] = {{u"010101000001"_s}, {u"010101000002"_s, u"020101000001"_s}, {}};
    for (int i = 0; i < 30; ++i) {
        // Keys are the index padded to three digits, from Q000 to Q029.
        const QString key = u"Q%1"_s.arg(i, 3, 10, QChar(u'0'));
        // Odd indexes go to 100101 and even ones to 100102; points cycle by i % 3, so Q000 cites
        // one point, Q001 two and Q002 none.
        bank.question(key, i % 2 ? u"100101"_s : u"100102"_s, 61, u"A"_s, 4, points[i % 3]);
    }
}

void expectCountersMatchRecount(BankFixture& bank, int step)
{
    // The file must pass quick_check first; ASSERT stops the recount on a damaged bank.
    ASSERT_EQ(bank.text(u"PRAGMA quick_check"_s), u"ok"_s) << "step " << step;
    const qint64 answers = bank.integer(u"SELECT coalesce(sum(E3), 0) FROM tab_answ"_s);
    // Only six-character chapters hold answers, so their D1 sum must equal the sum of E3 over all
    // questions.
    EXPECT_EQ(bank.integer(u"SELECT coalesce(sum(D1), 0) FROM tab_kmmc WHERE length(C1) = 6"_s), answers)
        << step;
    EXPECT_EQ(bank.integer(u"SELECT coalesce(sum(A2), 0) FROM tab_rz"_s), answers) << step;
    // Chapter 1 at the top holds the same total as its six-character chapters combined.
    EXPECT_EQ(bank.integer(u"SELECT D1 FROM tab_kmmc WHERE C1 = '1'"_s), answers) << step;
    EXPECT_EQ(bank.integer(u"SELECT coalesce(sum(D2), 0) FROM tab_kmmc WHERE length(C1) = 6"_s),
              bank.integer(u"SELECT coalesce(sum(A3), 0) FROM tab_rz"_s))
        << step;
    // C4 summed over the chapters counts questions answered at least once, not answers.
    EXPECT_EQ(bank.integer(u"SELECT coalesce(sum(C4), 0) FROM tab_kmmc WHERE length(C1) = 6"_s),
              bank.integer(u"SELECT count(*) FROM tab_answ WHERE E3 > 0"_s))
        << step;
    // Each rule row's q2 must equal E3 summed over the questions citing it in K3 or K4; K5 is not
    // counted.
    EXPECT_EQ(bank.integer(u"SELECT count(*) FROM tab_rule r WHERE q2 <> (SELECT coalesce(sum(E3), 0)"
                           u" FROM tab_answ WHERE r.ftid IN (K3, K4))"_s),
              0)
        << step;
    // Every counted answer moved its question's memory state to the day of that answer.
    EXPECT_EQ(bank.integer(u"SELECT count(*) FROM tab_memory"_s),
              bank.integer(u"SELECT count(*) FROM tab_answ WHERE E3 > 0"_s))
        << step;
    // IS NOT treats two nulls as equal, so a memory day must match E1 even when both are null.
    EXPECT_EQ(bank.integer(u"SELECT count(*) FROM tab_answ a JOIN tab_memory m ON m.A1 = a.A1"
                           u" WHERE m.day IS NOT a.E1"_s),
              0)
        << step;
}
