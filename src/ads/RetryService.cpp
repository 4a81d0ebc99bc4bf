#include "ads/RetryService.h"

void RetryService::Init() {
    m_bInit = true;
}
