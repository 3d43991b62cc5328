/*
 * Translates the icon names used by the sidebar items into glyphs of the icon font. A new sidebar
 * icon needs an entry here, or its item gets the fallback glyph.
 */
#include "app/shell/navicons.h"

#include <QHash>

AppIcon navItemIcon(const QString &name)
{
    // Built on the first call and kept for later ones. char16_t is wide enough because each code
    // listed lies below 0x10000.
    static const QHash<QString, char16_t> codepoints{
        {QStringLiteral("space_dashboard"), 0xe66b},
        {QStringLiteral("bed"), 0xefdf},
        {QStringLiteral("receipt_long"), 0xef6e},
        {QStringLiteral("room_service"), 0xeb49},
        {QStringLiteral("insights"), 0xf092},
        {QStringLiteral("storefront"), 0xea12},
        {QStringLiteral("restaurant_menu"), 0xe561},
        {QStringLiteral("account_tree"), 0xe97a},
        {QStringLiteral("sell"), 0xf05b},
        {QStringLiteral("add_circle_outline"), 0xe148},
        {QStringLiteral("checklist"), 0xe6b1},
        {QStringLiteral("place"), 0xe55f},
        {QStringLiteral("qr_code_2"), 0xe00a},
        {QStringLiteral("power"), 0xe63c},
        {QStringLiteral("description"), 0xe873},
        {QStringLiteral("quickreply"), 0xef6c},
        {QStringLiteral("table_chart"), 0xe265},
        {QStringLiteral("chat"), 0xe0b7},
        {QStringLiteral("campaign"), 0xef49},
        {QStringLiteral("ads_click"), 0xe762},
        {QStringLiteral("groups"), 0xf233},
        {QStringLiteral("admin_panel_settings"), 0xef3d},
        {QStringLiteral("settings"), 0xe8b8},
        {QStringLiteral("person"), 0xe7fd},
        {QStringLiteral("support_agent"), 0xf0e2},
    };
    constexpr char16_t circle = 0xef4a;
    // Names are compared exactly, case included: "groups" finds 0xf233, while "Groups" ends up
    // with the circle.
    return AppIcon{codepoints.value(name, circle)};
}
