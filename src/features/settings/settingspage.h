#pragma once

#include "core/models/hotel.h"
#include "ui/pagescaffold.h"

#include <memory>

class AppContext;
class HotelSettingsForm;
class PageHeader;
class QueryContent;
template <typename T>
class Query;

// "/dashboard/settings": the hotel's profile, theme and localisation, the password change and
// the Danger Zone, over the cached hotel profile.
class SettingsPage : public PageScaffold
{
    Q_OBJECT
public:
    explicit SettingsPage(AppContext &context, QWidget *parent = nullptr);

    // The form of the hotel shown, or null while none is.
    HotelSettingsForm *form() const;
    QueryContent *hotelView() const { return m_view; }

private:
    void rebuild();

    AppContext &m_context;
    std::shared_ptr<Query<HotelSettings>> m_hotel;
    PageHeader *m_header;
    QueryContent *m_view;
};
