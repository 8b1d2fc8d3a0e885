# The USB identities of the mouse, in one place: the C++ header the link matches
# on and the udev rule that grants the desktop user access are both made from it.
set(VANTOR_VENDOR_ID 248a)
set(VANTOR_CABLE_PRODUCT_ID 5b2e)
set(VANTOR_RECEIVER_PRODUCT_ID 5b2f)
# The kernel's HID core names each HID device BUS:VENDOR:PRODUCT.N in upper-case
# hex (0003:248A:5B2E.0001); the udev rules match that name.
string(TOUPPER "${VANTOR_VENDOR_ID}" VANTOR_HID_VENDOR)
string(TOUPPER "${VANTOR_CABLE_PRODUCT_ID}" VANTOR_HID_CABLE_PRODUCT)
string(TOUPPER "${VANTOR_RECEIVER_PRODUCT_ID}" VANTOR_HID_RECEIVER_PRODUCT)
