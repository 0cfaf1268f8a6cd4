// A deliverable that the check does not know.
