// Prints the reference table the memory-model test compares against.
// Run in a scratch folder outside the repository:
//   npm install ts-fsrs && node make_reference.js > fsrs-reference.tsv
// Uses the package's pure memory model (FSRSAlgorithm.next_state) with the default
// FSRS-6 parameters, fuzz off, short-term rule on (the defaults were fitted with it),
// reviews at whole days; the interval is next_interval at retention 0.9.
const { FSRSAlgorithm, generatorParameters, FSRSVersion } = require('ts-fsrs');

const algorithm = new FSRSAlgorithm(generatorParameters({ enable_fuzz: false }));
const Again = 1;
const Good = 3;
// Each sequence: [day, grade] pairs, days counted from the first review.
const sequences = {
    steady: [[0, Good], [3, Good], [11, Good], [40, Good], [150, Good]],
    lapse: [[0, Good], [2, Good], [10, Again], [11, Good], [14, Good], [30, Good]],
    weak: [[0, Again], [1, Again], [2, Good], [5, Again], [6, Good], [20, Good]],
    sameday: [[0, Again], [0, Good], [1, Good], [1, Again], [4, Good]],
    overdue: [[0, Good], [60, Good], [400, Again], [401, Good]],
};

console.log(`# ${FSRSVersion}; w = ${algorithm.parameters.w.join(',')}`);
console.log(['sequence', 'day', 'grade', 'elapsed', 'retrievability', 'stability', 'difficulty', 'interval'].join('\t'));
for (const [name, reviews] of Object.entries(sequences)) {
    let state = null;
    let last = 0;
    for (const [day, grade] of reviews) {
        const elapsed = state ? day - last : 0;
        const r = state ? algorithm.forgetting_curve(elapsed, state.stability) : 0;
        state = algorithm.next_state(state, elapsed, grade);
        last = day;
        const interval = algorithm.next_interval(state.stability, elapsed);
        console.log([name, day, grade, elapsed, r, state.stability, state.difficulty, interval].join('\t'));
    }
}
