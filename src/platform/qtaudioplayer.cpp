#include "platform/qtaudioplayer.h"

#include <QDir>
#include <QUrl>

QtAudioPlayer::QtAudioPlayer(QString assetsFolder)
    : m_assetsFolder(std::move(assetsFolder))
{
}

void QtAudioPlayer::play(const QString &assetPath)
{
    const QUrl source = QUrl::fromLocalFile(QDir(m_assetsFolder).filePath(assetPath));
    if (m_effect.source() != source)
        m_effect.setSource(source);
    // A sound that is still loading starts once it has loaded.
    m_effect.play();
}

void QtAudioPlayer::stop()
{
    m_effect.stop();
}
