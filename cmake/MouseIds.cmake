# The USB identities of the mouse, in one place: the C++ header the link matches
# on and the udev rule that grants the desktop user access are both made from it.
set(VANTOR_VENDOR_ID 248a)
set(VANTOR_CABLE_PRODUCT_ID 5b2e)
set(VANTOR_RECEIVER_PRODUCT_ID 5b2f)
