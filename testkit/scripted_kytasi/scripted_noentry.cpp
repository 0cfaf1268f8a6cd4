// A server program library without the kytasi entry, for the inbound service's load errors.
extern "C" __attribute__((visibility("default"))) int scripted_noentry_marker() { return 1; }
