// The byte layouts of the records without pointers, fixed at compile time.
#include <qor/qorclapi.h>

#include <cstddef>

// Checks at compile time that the interface records keep their fixed sizes and field offsets, so a
// changed member or packing stops the build. The message calls also store SMSGRDATA and SMSGENV as
// raw bytes, so a shifted field would misread rows already written.
static_assert(sizeof(SMSGTYPE) == 27);
static_assert(offsetof(SMSGTYPE, category) == 9 && offsetof(SMSGTYPE, type) == 18);
static_assert(sizeof(TELEX) == 872);
static_assert(offsetof(TELEX, key) == 4 && offsetof(TELEX, tc1) == 21 &&
              offsetof(TELEX, fa0) == 93);
static_assert(offsetof(TELEX, dat) == 237 && offsetof(TELEX, toc) == 246 &&
              offsetof(TELEX, ta0) == 258);
static_assert(offsetof(TELEX, lin) == 402 && offsetof(TELEX, tn1) == 405 &&
              offsetof(TELEX, pri) == 489);
static_assert(offsetof(TELEX, ttt) == 491 && offsetof(TELEX, ttd) == 496 &&
              offsetof(TELEX, ref) == 505);
static_assert(offsetof(TELEX, cmt) == 522 && offsetof(TELEX, xar) == 727 &&
              offsetof(TELEX, xst) == 779);
static_assert(offsetof(TELEX, xrc) == 801 && offsetof(TELEX, xpd) == 819 &&
              offsetof(TELEX, xad) == 821);
static_assert(sizeof(SMSGRDATA) == 2305);
static_assert(offsetof(SMSGRDATA, envelopeType) == 48 && offsetof(SMSGRDATA, mok) == 52);
static_assert(offsetof(SMSGRDATA, ack) == 61 && offsetof(SMSGRDATA, cmt) == 209 &&
              offsetof(SMSGRDATA, prt) == 2209);
static_assert(offsetof(SMSGRDATA, usr) == 2211 && offsetof(SMSGRDATA, dat) == 2219 &&
              offsetof(SMSGRDATA, tru) == 2238);
static_assert(offsetof(SMSGRDATA, trf) == 2247 && offsetof(SMSGRDATA, tre) == 2256 &&
              offsetof(SMSGRDATA, trd) == 2261);
// The 11 bytes from 2278 to 2289 hold the ten characters of the date that fillServerFields writes,
// and the terminator.
static_assert(offsetof(SMSGRDATA, trt) == 2271 && offsetof(SMSGRDATA, mdt) == 2278 &&
              offsetof(SMSGRDATA, mtm) == 2289);
static_assert(sizeof(SMSGENV) == 1633);
// The space from 505 up to mac at 1377 is 872 bytes, the size of TELEX, so a change to TELEX moves
// mac and pac as well.
static_assert(offsetof(SMSGENV, orn) == 101 && offsetof(SMSGENV, ora) == 202 &&
              offsetof(SMSGENV, telex) == 505);
static_assert(offsetof(SMSGENV, mac) == 1377 && offsetof(SMSGENV, pac) == 1505);
static_assert(sizeof(STMPLINFO) == 123 && offsetof(STMPLINFO, info) == 9);
static_assert(sizeof(STMPLDATA) == 29402);
// Again 28001 + 872 = 28873: nothing lies between telex and reserved.
static_assert(offsetof(STMPLDATA, telex) == 28001 && offsetof(STMPLDATA, reserved) == 28873);
