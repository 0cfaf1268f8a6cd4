#!/usr/bin/env node
// The corpus bench's MT 940 statements through mt940js, each statement parsed on its own as our
// road takes it: a warm-up for the JIT, then whole rounds over all statements until the time is
// up. Prints one line of key=value pairs; the times are microseconds per statement.
//
//   node parse-statements.js STATEMENTS.json [--seconds S] [--warmup S]
//
// STATEMENTS.json is what `corpus_bench --write_statements=FILE` writes.
'use strict';

const fs = require('fs');
const path = require('path');

function usage(text) {
  process.stderr.write(`parse-statements: ${text}\n` +
    'usage: node parse-statements.js STATEMENTS.json [--seconds S] [--warmup S]\n');
  process.exit(2);
}

function options(argv) {
  const o = { file: null, seconds: 2, warmup: 1 };
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i];
    if (a === '--seconds' || a === '--warmup') {
      const v = Number(argv[++i]);
      if (!(v > 0)) usage(`${a} wants a number of seconds above 0`);
      o[a.slice(2)] = v;
    } else if (a.startsWith('--')) {
      usage(`unknown option ${a}`);
    } else if (o.file === null) {
      o.file = a;
    } else {
      usage(`one statements file, not ${a} as well`);
    }
  }
  if (o.file === null) usage('no statements file');
  return o;
}

const o = options(process.argv.slice(2));
let mt940js;
try {
  mt940js = require('mt940js');
} catch (e) {
  process.stderr.write('parse-statements: mt940js is not installed here: run npm ci in ' +
    `${__dirname} (or NODE_PATH to a node_modules that has it)\n`);
  process.exit(1);
}
const version = require('mt940js/package.json').version;
let statements;
try {
  statements = JSON.parse(fs.readFileSync(o.file, 'utf8'));
} catch (e) {
  usage(`cannot read ${o.file}: ${e.message}`);
}
if (!Array.isArray(statements) || statements.length === 0 ||
    !statements.every(s => typeof s === 'string'))
  usage(`${o.file} is not a JSON array of statement texts`);

const parser = new mt940js.Parser();

// A statement the parser refuses (it checks the balance and knows a fixed set of tags) still
// costs what it took to get there; it is counted apart so that the figure says what it covers.
let sink = 0;
function parseOne(text) {
  try {
    const parsed = parser.parse(text);
    for (const s of parsed) sink += s.transactions.length;
    return null;
  } catch (e) {
    return e.message;
  }
}

const refused = [];
let transactions = 0;
statements.forEach((text, i) => {
  const before = sink;
  const why = parseOne(text);
  if (why !== null) refused.push(`${i + 1}: ${why}`);
  transactions += sink - before;
});

function round() {
  for (const text of statements) parseOne(text);
}

function runFor(seconds) {
  const until = process.hrtime.bigint() + BigInt(Math.round(seconds * 1e9));
  const cpu = process.cpuUsage();
  const start = process.hrtime.bigint();
  let rounds = 0;
  do {
    round();
    ++rounds;
  } while (process.hrtime.bigint() < until);
  const real = Number(process.hrtime.bigint() - start) / 1e3;
  const used = process.cpuUsage(cpu);
  return { rounds, real, cpu: used.user + used.system };
}

runFor(o.warmup);
const r = runFor(o.seconds);
const per = r.rounds * statements.length;
for (const why of refused) process.stderr.write(`parse-statements: refused ${why}\n`);
process.stdout.write([
  'mt940js',
  `version=${version}`,
  `node=${process.version}`,
  `statements=${statements.length}`,
  `parsed=${statements.length - refused.length}`,
  `refused=${refused.length}`,
  `transactions=${transactions}`,
  `rounds=${r.rounds}`,
  `real_us_per_statement=${(r.real / per).toFixed(2)}`,
  `cpu_us_per_statement=${(r.cpu / per).toFixed(2)}`,
  `file=${path.basename(o.file)}`,
].join(' ') + '\n');
if (sink < 0) process.stdout.write('\n'); // keeps the results in use
