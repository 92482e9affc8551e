# The language tables in index order: index 1 is EN, index 22 is VI.
# Shared by CMakeLists.txt and check_tables.cmake so the order lives in one place.
set(LOC_TABLE_NAMES
  EN PT RU RO RM IT JP FR CH AR IN
  SP HI NE KO CZ PO SV DA HE TR VI)
