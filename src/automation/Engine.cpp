// The spreadsheet engine: see Engine.h.
