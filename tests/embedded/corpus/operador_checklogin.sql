--@ expect rows
spCheckLogin -1