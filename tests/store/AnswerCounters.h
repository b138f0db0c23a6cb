#pragma once

class BankFixture;

// A bank for recording answers on: chapters three levels deep, knowledge points
// with their catalogue nodes, and 30 questions citing none, one or two points.
void fillAnswerBank(BankFixture& bank);
// Every counter the answers raise equals a recount from the question records and
// the log, and every answered question has its memory state; step names the moment in the failure messages.
void expectCountersMatchRecount(BankFixture& bank, int step);
