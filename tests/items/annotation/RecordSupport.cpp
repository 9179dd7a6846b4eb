// The records' round-trip helpers, built into this executable for the annotation items.
#include "properties/RecordTestSupport.cpp"
